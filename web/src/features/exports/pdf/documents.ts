// The summary, action-items, transcript and mind-map documents.
import type {
  ActionItem,
  SummaryBlock,
  TranscriptSegment,
} from '../../../lib/recordings/model/types';
import { stripInlineMarkdown } from '../model/markdown-text';
import {
  assigneeParts,
  formatDueDate,
  NO_ACTION_ITEMS,
  NO_SUMMARY,
  NO_TRANSCRIPT,
  speakerRuns,
  type SpeakerNames,
} from '../model/text-forms';
import { ExportDocument, GREY, LAYOUT, type DocumentHeading } from './export-document';
import { renderMarkdownLines } from './markdown-lines';

export type DocumentSetting = Omit<DocumentHeading, 'title'>;

/** Each block as Markdown lines, with an empty line after it. */
export function summaryBlockLines(blocks: readonly SummaryBlock[]): string[] {
  const lines: string[] = [];
  for (const block of blocks) {
    if (block.type === 'list') lines.push(...block.items.map((item) => `- ${item}`));
    else if (block.type === 'heading') lines.push(`## ${stripInlineMarkdown(block.text)}`);
    else if (block.text) lines.push(...block.text.split(/\r?\n/));
    lines.push('');
  }
  return lines;
}

export function summaryDocument(
  blocks: readonly SummaryBlock[],
  setting: DocumentSetting,
): Uint8Array {
  const document = new ExportDocument({ ...setting, title: 'Summary' });
  if (blocks.length === 0) document.note(NO_SUMMARY);
  else renderMarkdownLines(document, summaryBlockLines(blocks));
  return document.finish();
}

export function actionItemsDocument(
  items: readonly ActionItem[],
  setting: DocumentSetting,
): Uint8Array {
  const document = new ExportDocument({ ...setting, title: 'Action Items' });
  const { margin, lineHeight, bodySize, metaSize } = LAYOUT;
  if (items.length === 0) document.note(NO_ACTION_ITEMS);
  for (const item of items) {
    document.ensureSpace(72);
    document.font('Inter', 'bold', 17);
    document.paragraph(item.title, 20);
    const meta = assigneeParts(item, formatDueDate);
    if (meta.length > 0) {
      document.font('Inter', 'normal', metaSize, GREY);
      document.ensureSpace();
      document.text(meta.join('  |  '));
      document.y += lineHeight;
    }
    if (item.description) {
      document.font('Inter', 'normal', bodySize);
      document.paragraph(item.description, lineHeight);
    }
    document.y += 4;
    const boxes = item.children && item.children.length > 0 ? item.children : [item];
    document.font('Inter', 'normal', bodySize);
    for (const child of boxes) {
      document.ensureSpace();
      document.pdf.setDrawColor(0, 0, 0);
      document.pdf.setLineWidth(1);
      document.pdf.rect(margin + 4, document.y - 9, 10, 10, 'S');
      document.paragraph(child.title, lineHeight, margin + 20, document.textWidth - 24);
    }
    document.y += 14;
  }
  return document.finish();
}

export function transcriptDocument(
  segments: readonly TranscriptSegment[],
  names: SpeakerNames,
  setting: DocumentSetting,
): Uint8Array {
  const document = new ExportDocument({ ...setting, title: 'Transcript' });
  const { margin, lineHeight, bodySize } = LAYOUT;
  if (segments.length === 0) document.note(NO_TRANSCRIPT);
  for (const run of speakerRuns([...segments], names)) {
    document.ensureSpace(54);
    if (document.y > margin + 40) document.y += 8;
    document.font('Inter', 'bold', bodySize);
    document.text(`${run.speaker}:`);
    document.y += lineHeight;
    document.font('Inter', 'normal', bodySize);
    for (const text of run.texts) document.paragraph(text, lineHeight);
  }
  return document.finish();
}

export interface MindMapImage {
  /** PNG bytes. */
  png: Uint8Array;
  width: number;
  height: number;
}
