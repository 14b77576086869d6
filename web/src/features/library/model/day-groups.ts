// The library list as rows: a header for each local calendar day, then that day's
// recordings, newest first.
import { formatDayHeader, parseServiceDate } from '../../../lib/recordings/model/dates';
import type { Recording } from '../../../lib/recordings/model/types';

export type LibraryRow =
  | { kind: 'day'; key: string; label: string }
  | { kind: 'recording'; key: string; recording: Recording };

function dateOf(recording: Recording): Date | undefined {
  return parseServiceDate(recording.recordingAt) ?? parseServiceDate(recording.createdAt);
}

/** Newest first; unreadable dates count as 0 (the oldest). */
export function sortForLibrary(recordings: Recording[]): Recording[] {
  const time = (recording: Recording) => dateOf(recording)?.getTime() ?? 0;
  return [...recordings].sort((a, b) => time(b) - time(a));
}

export function dayGroupRows(recordings: Recording[], now: Date = new Date()): LibraryRow[] {
  const rows: LibraryRow[] = [];
  let current: string | undefined;
  for (const recording of sortForLibrary(recordings)) {
    const header = formatDayHeader(dateOf(recording) ?? null, now);
    const label = header ? `${header.dayName}, ${header.restOfDate}` : '';
    if (label !== current) {
      current = label;
      rows.push({ kind: 'day', key: `day:${label}:${rows.length}`, label });
    }
    rows.push({ kind: 'recording', key: recording.id, recording });
  }
  return rows;
}

/** The title cut into plain and matching parts (case-insensitive, the search text taken literally). */
export function highlightParts(title: string, search: string): { text: string; match: boolean }[] {
  const needle = search.trim().toLowerCase();
  if (!needle) return [{ text: title, match: false }];
  const parts: { text: string; match: boolean }[] = [];
  const lower = title.toLowerCase();
  let from = 0;
  for (let at = lower.indexOf(needle); at !== -1; at = lower.indexOf(needle, at + needle.length)) {
    if (at > from) parts.push({ text: title.slice(from, at), match: false });
    parts.push({ text: title.slice(at, at + needle.length), match: true });
    from = at + needle.length;
  }
  if (from < title.length) parts.push({ text: title.slice(from), match: false });
  return parts;
}
