// The rows the Transcript tab shows. Each keeps the segment's position in the service's
// list, which is how edits address it, even where empty segments are left out.
import { formatClockSeconds } from '../../../lib/recordings/model/dates';
import { normalizeTranscript } from '../../../lib/recordings/model/transcript';
import type { RecordingDetail, TranscriptSegment } from '../../../lib/recordings/model/types';
import {
  detailSegments,
  hasSegmentedTranscript,
} from '../../../lib/recordings/model/detail-segments';
import {
  segmentSpeakerKey,
  segmentSpeakerName,
  type SpeakerDisplayMap,
} from '../../../lib/speakers/display-names';

export interface TranscriptRow {
  index: number;
  segment: TranscriptSegment;
  text: string;
  speakerKey: string;
  speakerName: string;
  time?: string;
}

export interface TranscriptView {
  rows: TranscriptRow[];
  /** The segments as the service numbers them; empty for a plain-text transcript. */
  segments: TranscriptSegment[];
  /** Plain-text transcripts have no segments the service can edit. */
  editable: boolean;
}

function toRow(segment: TranscriptSegment, index: number, names: SpeakerDisplayMap): TranscriptRow {
  const row: TranscriptRow = {
    index,
    segment,
    text: segment.text || segment.originalText || '',
    speakerKey: segmentSpeakerKey(segment),
    speakerName: segmentSpeakerName(segment, names),
  };
  const time = formatClockSeconds(segment.start);
  if (time !== undefined) row.time = time;
  return row;
}

export function transcriptView(
  detail: RecordingDetail | null | undefined,
  names: SpeakerDisplayMap,
): TranscriptView {
  if (hasSegmentedTranscript(detail)) {
    const segments = detailSegments(detail);
    const rows = segments
      .map((segment, index) => toRow(segment, index, names))
      .filter((row) => row.text !== '');
    return { rows, segments, editable: true };
  }
  const lines = normalizeTranscript(detail?.transcription?.transcription);
  return {
    rows: lines.map((segment, index) => ({
      ...toRow(segment, index, names),
      speakerName: '',
      speakerKey: '',
    })),
    segments: [],
    editable: false,
  };
}
