// How formulas are written in a summary's Markdown: "$$…$$" for a formula on its own (also
// across lines) and "$…$" for one inside a sentence. The readers here are Markdown parser
// extensions, so code spans and code blocks are never taken for math.
import type { TokenizerAndRendererExtension } from 'marked';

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
