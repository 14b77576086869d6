// A daily highlights recording gathers a day's tasks instead of one conversation: it is
// told apart by its type, its id or a "highlights" label.
import { hasHighlightsTag } from '../../../lib/recordings/model/processing';
import type { RecordingDetail } from '../../../lib/recordings/model/types';
import { parseServiceDate } from '../../../lib/recordings/model/dates';

export function isHighlightsRecording(detail: RecordingDetail | null | undefined): boolean {
  if (!detail) return false;
  return (
    detail.recording?.recordingType === 'daily_highlights' ||
    (detail.recording?.id ?? '').startsWith('daily-highlights-') ||
    hasHighlightsTag(detail)
  );
}

export interface DayRange {
  start: string;
  end: string;
}

/** The recording's UTC day, first to last millisecond; none without a readable date. */
export function highlightsDayRange(detail: RecordingDetail): DayRange | undefined {
  const date = parseServiceDate(detail.recording.recordingAt ?? detail.recording.createdAt);
  if (!date) return undefined;
  const start = Date.UTC(date.getUTCFullYear(), date.getUTCMonth(), date.getUTCDate());
  return {
    start: new Date(start).toISOString(),
    end: new Date(start + 86_400_000 - 1).toISOString(),
  };
}
