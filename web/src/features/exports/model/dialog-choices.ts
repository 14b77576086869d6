// The Bulk Export dialog's choices: content rows with their formats, the recordings' date
// lines and the selection rules of its list.
import { formatDurationWords, parseServiceDate } from '../../../lib/recordings/model/dates';
import { ordinalSuffix } from '../../../lib/recordings/model/identity';
import type { Recording } from '../../../lib/recordings/model/types';
import type { ExportFormat, ExportType } from './types';
import { MONTH_NAMES as MONTHS } from '../../../lib/month-names';

export const TYPE_ROWS: { type: ExportType; label: string }[] = [
  { type: 'transcript', label: 'Full transcript' },
  { type: 'summary', label: 'AI summary' },
  { type: 'actionItems', label: 'Action items' },
  { type: 'mindMap', label: 'Mind map' },
  { type: 'audio', label: 'Audio recordings' },
];

const DOCUMENT_FORMATS: { value: ExportFormat; label: string }[] = [
  { value: 'pdf', label: 'PDF' },
  { value: 'docx', label: 'DOCX' },
  { value: 'txt', label: 'TXT' },
  { value: 'md', label: 'MD' },
];

export const OFFERED_FORMATS: Record<ExportType, { value: ExportFormat; label: string }[]> = {
  transcript: DOCUMENT_FORMATS,
  summary: DOCUMENT_FORMATS,
  actionItems: DOCUMENT_FORMATS,
  mindMap: [
    { value: 'png', label: 'PNG' },
    { value: 'jpg', label: 'JPG' },
    { value: 'pdf', label: 'PDF' },
  ],
  audio: [{ value: 'original', label: 'Original' }],
};

export const recordingTitle = (recording: Recording) => recording.title || 'Untitled Recording';

/** "3rd March • 12 min". */
export function recordingDateLine(recording: Recording): string {
  const date = parseServiceDate(recording.recordingAt ?? recording.createdAt);
  const day = date
    ? `${date.getDate()}${ordinalSuffix(date.getDate())} ${MONTHS[date.getMonth()]}`
    : '';
  const duration = formatDurationWords(recording.duration);
  return duration ? `${day} • ${duration}` : day;
}

export function matchingRecordings(recordings: readonly Recording[], search: string): Recording[] {
  const needle = search.trim().toLowerCase();
  if (!needle) return [...recordings];
  return recordings.filter((recording) => recordingTitle(recording).toLowerCase().includes(needle));
}

/** "Select all" on the shown recordings: clears them when all are chosen, else adds them. */
export function toggleAllShown(
  selected: ReadonlySet<string>,
  shown: readonly Recording[],
): Set<string> {
  const next = new Set(selected);
  const allChosen = shown.length > 0 && shown.every((recording) => next.has(recording.id));
  for (const recording of shown) {
    if (allChosen) next.delete(recording.id);
    else next.add(recording.id);
  }
  return next;
}

/** A type leaves the set, or joins it at the end. */
export function toggleType(types: readonly ExportType[], type: ExportType): ExportType[] {
  return types.includes(type) ? types.filter((each) => each !== type) : [...types, type];
}
