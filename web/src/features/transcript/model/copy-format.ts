// Transcript text as it goes to the clipboard: a header line (speaker, time) above each
// segment's text, segments separated by a blank line.
import type { TranscriptRow } from './transcript-rows';

const SEPARATOR = ' • ';

function block(header: string, text: string): string {
  if (header && text) return `${header}\n${text}`;
  return header || text;
}

export function copyAllText(rows: TranscriptRow[]): string {
  return rows
    .map((row) =>
      block([row.speakerName, row.time].filter(Boolean).join(SEPARATOR), row.text.trim()),
    )
    .join('\n\n');
}

export interface CopyOptions {
  includeSpeaker: boolean;
  includeTimestamp: boolean;
}

export function copySelectedText(
  rows: TranscriptRow[],
  selected: ReadonlySet<number>,
  { includeSpeaker, includeTimestamp }: CopyOptions,
): string {
  return rows
    .filter((row) => selected.has(row.index))
    .sort((a, b) => a.index - b.index)
    .map((row) => {
      const header = [
        includeSpeaker ? row.speakerName : '',
        includeTimestamp ? (row.time ?? '') : '',
      ]
        .filter(Boolean)
        .join(SEPARATOR);
      const text = (row.segment.text || row.segment.originalText || '').trim();
      return block(header, text);
    })
    .filter((text) => text !== '')
    .join('\n\n');
}
