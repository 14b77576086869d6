// The timed segments inside a recording detail, read and written in place. A plain-text
// transcript has no segments to write and is left as it is.
import type { RecordingDetail, TranscriptSegment } from './types';

type SegmentedTranscript = {
  segments?: TranscriptSegment[];
  text?: unknown;
  [key: string]: unknown;
};

function segmentedTranscript(
  detail: RecordingDetail | null | undefined,
): SegmentedTranscript | null {
  const value = detail?.transcription?.transcription;
  if (typeof value !== 'object' || value === null || Array.isArray(value)) return null;
  return value;
}

/** The segments as the service numbers them (edits address them by this position). */
export function detailSegments(detail: RecordingDetail | null | undefined): TranscriptSegment[] {
  const segments = segmentedTranscript(detail)?.segments;
  return Array.isArray(segments) ? segments : [];
}

export function hasSegmentedTranscript(detail: RecordingDetail | null | undefined): boolean {
  return Array.isArray(segmentedTranscript(detail)?.segments);
}

/** The whole transcript's text, as the service keeps it beside the segments. */
function joinedText(segments: TranscriptSegment[]): string {
  return segments
    .map((segment) => segment.text || segment.originalText || '')
    .filter((text) => text !== '')
    .join(' ');
}

/** The detail with new segments (and, where the transcript keeps one, its text rebuilt). */
export function withDetailSegments(
  detail: RecordingDetail,
  segments: TranscriptSegment[],
): RecordingDetail {
  const transcript = segmentedTranscript(detail);
  if (!transcript || !detail.transcription) return detail;
  const next: SegmentedTranscript = { ...transcript, segments };
  if ('text' in transcript) next.text = joinedText(segments);
  return { ...detail, transcription: { ...detail.transcription, transcription: next } };
}
