// Markdown drawn line by line into an export document: headings, numbered lines, bullets
// and paragraphs, with inline markers stripped.
import { stripInlineMarkdown } from '../model/markdown-text';
import { type ExportDocument, LAYOUT } from './export-document';

const HEADING_SIZES = [22, 17, 15] as const;

export function renderMarkdownLines(document: ExportDocument, lines: readonly string[]): void {
  const { margin, lineHeight, bodySize } = LAYOUT;
  for (const raw of lines) {
    const line = raw.trim();
    if (line === '') {
      document.y += 8;
      continue;
    }
    document.ensureSpace();
    const heading = /^(#{1,6})\s+(.*)$/.exec(line);
    if (heading) {
      const level = heading[1]?.length ?? 1;
      document.font('Inter', 'bold', HEADING_SIZES[Math.min(level, 3) - 1] ?? 15);
      document.paragraph(stripInlineMarkdown(heading[2] ?? ''), 20);
      document.y += 6;
      continue;
    }
    const numbered = /^(\d+)\\?\.\s+(.*)$/.exec(line);
    if (numbered) {
      document.font('Inter', 'normal', bodySize);
      document.paragraph(`${numbered[1]}. ${stripInlineMarkdown(numbered[2] ?? '')}`, lineHeight);
      document.y += 6;
      continue;
    }
    const bullet = /^[-•*+]\s+(.*)$/.exec(line);
    if (bullet) {
      document.font('Inter', 'normal', bodySize);
      const pieces = document.split(
        `•  ${stripInlineMarkdown(bullet[1] ?? '')}`,
        document.textWidth - 10,
      );
      pieces.forEach((piece, index) => {
        document.ensureSpace();
        document.text(piece, index === 0 ? margin : margin + 14);
        document.y += lineHeight;
      });
      document.y += 4;
      continue;
    }
    document.font('Inter', 'normal', bodySize);
    document.paragraph(stripInlineMarkdown(line), lineHeight);
    document.y += 6;
  }
}
