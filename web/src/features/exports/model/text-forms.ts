// The plain-text and Markdown forms of a recording's summary, action items and transcript.
import { summaryToBlocks } from '../../../lib/recordings/model/summary';
import type { ActionItem, TranscriptSegment } from '../../../lib/recordings/model/types';
import { markdownToPlainText, stripInlineMarkdown, tidyMarkdown } from './markdown-text';

export const NO_SUMMARY = 'Summary is not available yet.';
export const NO_ACTION_ITEMS = 'No action items have been extracted yet.';
export const NO_TRANSCRIPT = 'Transcription is not available yet.';

/** Speaker label → the name to show. */
export type SpeakerNames = ReadonlyMap<string, string>;

const isObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

/** The summary's Markdown when it has some: a text, or an object's `markdown`. */
function summaryMarkdown(value: unknown): string | undefined {
  if (typeof value === 'string') return value;
  if (isObject(value) && typeof value.markdown === 'string') return value.markdown;
  return undefined;
}

export function summaryAsText(value: unknown): string {
  if (value === null || value === undefined) return NO_SUMMARY;
  const markdown =
    summaryMarkdown(value) ??
    (isObject(value) && typeof value.content === 'string' ? value.content : undefined);
  if (markdown !== undefined) return markdownToPlainText(markdown);
  return summaryToBlocks(value)
    .map((block) => {
      if (block.type === 'list')
        return block.items.map((item) => `• ${stripInlineMarkdown(item)}`).join('\n');
      const text = stripInlineMarkdown(block.text);
      return block.type === 'heading' ? text.toUpperCase() : text;
    })
    .filter((part) => part.trim() !== '')
    .join('\n\n');
}

export function summaryAsMarkdown(value: unknown, title?: string): string {
  const markdown = summaryMarkdown(value);
  return markdown === undefined ? summaryAsText(value) : tidyMarkdown(markdown, title);
}

/** A due date as "Mar 4, 3:07 PM", or as received when it does not read as a date. */
export function formatDueDate(due: string): string {
  const date = new Date(due);
  if (Number.isNaN(date.getTime())) return due;
  return date.toLocaleString('en-US', {
    month: 'short',
    day: 'numeric',
    hour: 'numeric',
    minute: '2-digit',
  });
}

/** "Assignee: Ada" and "Due: …" as the item has them. */
export function assigneeParts(item: ActionItem, due: (date: string) => string): string[] {
  const parts: string[] = [];
  if (item.owner) parts.push(`Assignee: ${item.owner}`);
  if (item.dueDate) parts.push(`Due: ${due(item.dueDate)}`);
  return parts;
}

const checkboxTitles = (item: ActionItem) =>
  item.children && item.children.length > 0 ? item.children : [item];

const finish = (lines: string[]) => lines.join('\n').trimEnd();

export function actionItemsAsText(items: ActionItem[], title?: string): string {
  if (items.length === 0) return NO_ACTION_ITEMS;
  const lines = title ? [`${title} - Action Items`, ''] : [];
  for (const item of items) {
    lines.push(item.title, '');
    const meta = assigneeParts(item, formatDueDate);
    if (meta.length > 0) lines.push(meta.join(' | '), '');
    if (item.description) lines.push(item.description, '');
    for (const child of checkboxTitles(item)) lines.push(`  - ${child.title}`);
    lines.push('');
  }
  return finish(lines);
}

export function actionItemsAsMarkdown(items: ActionItem[], title?: string): string {
  if (items.length === 0) return `# Action Items\n\n${NO_ACTION_ITEMS}`;
  const lines = title ? [`${title} - Action Items`, ''] : [];
  for (const item of items) {
    lines.push(`## **${item.title}**`, '');
    const meta: string[] = [];
    if (item.owner) meta.push(`**Assignee:** ${item.owner}`);
    if (item.dueDate) meta.push(`**Due:** ${item.dueDate}`);
    if (meta.length > 0) lines.push(meta.join(' | '), '');
    if (item.description) lines.push(item.description, '');
    const children = item.children && item.children.length > 0 ? item.children : undefined;
    if (children) {
      for (const child of children) {
        const done = child.status?.toLowerCase() === 'completed';
        lines.push(`- ${done ? '[x]' : '[ ]'} ${child.title}`);
      }
    } else {
      lines.push(`- [ ] ${item.title}`);
    }
    lines.push('');
  }
  return finish(lines);
}

/** The name shown for a segment's speaker: the named one, else its label. */
export function segmentSpeaker(segment: TranscriptSegment, names: SpeakerNames): string {
  const key = segment.speakerLabel || segment.speaker || 'Speaker';
  return names.get(key) || key;
}

/** Consecutive segments of one speaker, each with its speaker's name. */
export function speakerRuns(
  segments: TranscriptSegment[],
  names: SpeakerNames,
): { speaker: string; texts: string[] }[] {
  const runs: { speaker: string; texts: string[] }[] = [];
  for (const segment of segments) {
    const speaker = segmentSpeaker(segment, names);
    const last = runs.at(-1);
    const text = segment.text ?? '';
    if (last && last.speaker === speaker) last.texts.push(text);
    else runs.push({ speaker, texts: [text] });
  }
  return runs;
}

function transcriptLines(
  segments: TranscriptSegment[],
  names: SpeakerNames,
  title: string | undefined,
  speakerLine: (speaker: string) => string,
): string {
  const lines = title ? [`${title} - Transcript`, ''] : [];
  for (const run of speakerRuns(segments, names)) {
    if (lines.length > 0 && lines.at(-1) !== '') lines.push('');
    lines.push(speakerLine(run.speaker));
    for (const text of run.texts) if (text.trim() !== '') lines.push(text);
  }
  return finish(lines);
}

export function transcriptAsText(
  segments: TranscriptSegment[],
  names: SpeakerNames,
  title?: string,
): string {
  if (segments.length === 0) return NO_TRANSCRIPT;
  return transcriptLines(segments, names, title, (speaker) => `${speaker}:`);
}

export function transcriptAsMarkdown(
  segments: TranscriptSegment[],
  names: SpeakerNames,
  title?: string,
): string {
  if (segments.length === 0) return `# Transcription\n\n${NO_TRANSCRIPT}`;
  return transcriptLines(segments, names, title, (speaker) => `**${speaker}:**`);
}
