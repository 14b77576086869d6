// How formulas are written in a summary's Markdown: "$$…$$" for a formula on its own (also
// across lines) and "$…$" for one inside a sentence. The readers here are Markdown parser
// extensions, so code spans and code blocks are never taken for math.
import { Marked, type TokenizerAndRendererExtension } from 'marked';

export const MATH_INLINE_TYPE = 'math-inline';
export const MATH_BLOCK_TYPE = 'math-block';

export function escapeAttribute(text: string): string {
  return text
    .replace(/&/g, '&amp;')
    .replace(/</g, '&lt;')
    .replace(/>/g, '&gt;')
    .replace(/"/g, '&quot;')
    .replace(/'/g, '&#39;');
}

export function mathBlockHtml(latex: string): string {
  return `<div data-type="${MATH_BLOCK_TYPE}" data-latex="${escapeAttribute(latex)}" class="math-block-node"></div>`;
}

export function mathInlineHtml(latex: string): string {
  return `<span data-type="${MATH_INLINE_TYPE}" data-latex="${escapeAttribute(latex)}" class="math-inline-node"></span>`;
}

/** A block formula as Markdown: on lines of its own. */
export function mathBlockMarkdown(latex: string): string {
  return `\n\n$$${latex}$$\n\n`;
}

/** An inline formula as Markdown; blank edges are dropped so that it reads back as inline. */
export function mathInlineMarkdown(latex: string): string {
  const trimmed = latex.trim();
  return trimmed ? `$${trimmed}$` : '';
}

interface MathToken {
  type: string;
  raw: string;
  latex: string;
}

const BLOCK_AT_START = /^ {0,3}\$\$([\s\S]+?)\$\$[ \t]*(?:\n+|$)/;
const BLOCK_IN_TEXT = /^\$\$([\s\S]+?)\$\$/;
// No blank just inside the dollars, no dollar or line break within: "$ 5 and $ 6" is no formula.
const INLINE = /^\$(?!\$)(?![\s])((?:\\[\s\S]|[^\\$\n])+?)(?<![\s\\])\$(?!\$)/;

function unescapedDollar(src: string): number | undefined {
  const match = /(?<!\\)(?:\\\\)*\$/.exec(src);
  return match ? match.index + match[0].length - 1 : undefined;
}

const mathBlock: TokenizerAndRendererExtension = {
  name: 'mathBlock',
  level: 'block',
  start: (src) => src.match(/^ {0,3}\$\$/m)?.index,
  tokenizer(src): MathToken | undefined {
    const match = BLOCK_AT_START.exec(src);
    if (!match) return undefined;
    return { type: 'mathBlock', raw: match[0], latex: match[1]!.trim() };
  },
  renderer: (token) => `${mathBlockHtml((token as unknown as MathToken).latex)}\n`,
};

// A "$$" formula inside a paragraph; the paragraph is split around it afterwards.
const mathBlockInText: TokenizerAndRendererExtension = {
  name: 'mathBlockInText',
  level: 'inline',
  start: unescapedDollar,
  tokenizer(src): MathToken | undefined {
    const match = BLOCK_IN_TEXT.exec(src);
    if (!match) return undefined;
    return { type: 'mathBlockInText', raw: match[0], latex: match[1]!.trim() };
  },
  renderer: (token) => mathBlockHtml((token as unknown as MathToken).latex),
};

const mathInline: TokenizerAndRendererExtension = {
  name: 'mathInline',
  level: 'inline',
  start: unescapedDollar,
  tokenizer(src): MathToken | undefined {
    const match = INLINE.exec(src);
    if (!match) return undefined;
    return { type: 'mathInline', raw: match[0], latex: match[1]! };
  },
  renderer: (token) => mathInlineHtml((token as unknown as MathToken).latex),
};

export const mathExtensions = [mathBlock, mathBlockInText, mathInline];

const reader = new Marked({ async: false }, { extensions: mathExtensions });

/**
 * The Markdown with every formula the editor reads written the way the read-only view reads
 * formulas: a block on lines of its own between "$$" fences, an inline one between "$$ " and
 * " $$" (so a "\$" inside it stays in the formula). The view takes no lone "$" for math, so
 * what the editor shows as text stays text there too.
 */
export function formulasForView(markdown: string): string {
  const source = markdown.replace(/\r\n?/g, '\n');
  let out = '';
  let cursor = 0;
  // Tokens come in document order; code is stepped over so that its text is never taken.
  const stepOver = (raw: string): number | undefined => {
    const at = source.indexOf(raw, cursor);
    return at < 0 ? undefined : at;
  };
  void reader.walkTokens(reader.lexer(source), (token) => {
    if (token.type === 'code' || token.type === 'codespan') {
      const at = stepOver(token.raw);
      if (at === undefined) return;
      out += source.slice(cursor, at + token.raw.length);
      cursor = at + token.raw.length;
      return;
    }
    if (
      token.type !== 'mathBlock' &&
      token.type !== 'mathBlockInText' &&
      token.type !== 'mathInline'
    )
      return;
    const at = stepOver(token.raw);
    if (at === undefined) return;
    const { latex } = token as unknown as MathToken;
    out +=
      source.slice(cursor, at) +
      (token.type === 'mathBlock' ? `$$\n${latex}\n$$\n\n` : `$$ ${latex} $$`);
    cursor = at + token.raw.length;
  });
  return out + source.slice(cursor);
}
