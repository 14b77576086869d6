// Markdown made readable as plain text: for text files and for the lines drawn in PDFs.

const collapseBlankRuns = (text: string) => text.replace(/\n{3,}/g, '\n\n').trim();

// Bold, italic (single markers not inside words) and inline code markers.
function withoutEmphasis(text: string): string {
  return text
    .replace(/\*\*(.+?)\*\*/g, '$1')
    .replace(/__(.+?)__/g, '$1')
    .replace(/(^|[^\p{L}\p{N}*])\*(?!\s)(.+?)\*(?![\p{L}\p{N}])/gu, '$1$2')
    .replace(/(^|[^\p{L}\p{N}_])_(?!\s)(.+?)_(?![\p{L}\p{N}])/gu, '$1$2')
    .replace(/`([^`]*)`/g, '$1');
}

// An escaped marker is literal text: it is set aside in the private-use area while the
// markers around it are removed, then put back without its backslash.
const PRIVATE = 0xe000;
const hideEscapes = (text: string) =>
  text.replace(/\\([\\`*_{}[\]()#+\-.!>~|$])/g, (_, marker: string) =>
    String.fromCharCode(PRIVATE + marker.charCodeAt(0)),
  );
const restoreEscapes = (text: string) =>
  text.replace(/[\ue000-\ue0ff]/g, (hidden) => String.fromCharCode(hidden.charCodeAt(0) - PRIVATE));
const withoutEscapes = (text: string, strip: (text: string) => string) =>
  restoreEscapes(strip(hideEscapes(text)));

/** Inline emphasis, code, math delimiters and escapes removed; their content stays. */
export function stripInlineMarkdown(text: string): string {
  return withoutEscapes(text, (plain) =>
    withoutEmphasis(plain)
      .replace(/\$\$(.+?)\$\$/g, '$1')
      .replace(/\$(.+?)\$/g, '$1'),
  );
}

function plainLine(line: string): string {
  const heading = /^\s*#{1,6}\s+(.*)$/.exec(line);
  if (heading) return heading[1] ?? '';
  if (/^\s*([-*_])(\s*\1){2,}\s*$/.test(line)) return '';
  if (/^\s*```/.test(line)) return line;

  let text = line.replace(/^(\s*)>\s?/, '$1');
  const item = /^(\s*)[-*+]\s+(?:\[[ xX]\]\s+)?(.*)$/.exec(text);
  const indent = item ? (item[1] ?? '') : '';
  if (item) text = item[2] ?? '';
  text = withoutEscapes(text, (plain) =>
    withoutEmphasis(
      plain
        .replace(/!\[([^\]]*)\]\([^)]*\)/g, '$1')
        .replace(/\[([^\]]*)\]\([^)]*\)/g, '$1')
        .replace(/~~(.+?)~~/g, '$1'),
    ),
  );
  return item ? `${indent}• ${text}` : text;
}

export function markdownToPlainText(markdown: string): string {
  return collapseBlankRuns(markdown.split(/\r?\n/).map(plainLine).join('\n'));
}

function tidyLine(line: string): string {
  if (line.startsWith('#') && line.includes(' ')) {
    return line.replace(/^(#+)\s+\*\*(.*)\*\*\s*$/, '$1 $2');
  }
  if (line.length > 4 && line.startsWith('**') && line.endsWith('**') && !/[•\-:]/.test(line)) {
    return `## ${line.slice(2, -2)}`;
  }
  return line.replace(/^\d+\.\s+/, '• ');
}

/**
 * Markdown as exported: a "# title" line first unless the text has one, lines trimmed,
 * single blank lines, bold-only lines as headings and numbered lines as bullets.
 */
export function tidyMarkdown(markdown: string, title?: string): string {
  const lines: string[] = [];
  if (title && !markdown.trimStart().startsWith('# ')) lines.push(`# ${title}`, '');
  for (const raw of markdown.split(/\r?\n/)) {
    const line = raw.trim();
    if (line === '' && lines.at(-1) === '') continue;
    lines.push(line === '' ? '' : tidyLine(line));
  }
  return collapseBlankRuns(lines.join('\n'));
}
