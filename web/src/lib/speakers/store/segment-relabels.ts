// Segments moved from one speaker to another, as the speaker operations do it.
import { mapSegments, type SegmentChange } from '../../recordings/model/segment-runs';
import type { TranscriptSegment } from '../../recordings/model/types';
import { segmentSpeakerKey } from '../display-names';

/** Every segment whose speaker is one of `keys` relabelled to `label` ("" leaves it without one). */
export function relabelSpeakerSegments(
  segments: TranscriptSegment[],
  keys: string[],
  label: string,
): SegmentChange {
  return mapSegments(segments, (segment) =>
    keys.includes(segmentSpeakerKey(segment))
      ? { ...segment, speaker: label, speakerLabel: label }
      : undefined,
  );
}

/** The segments at `indices` relabelled to `label`. */
export function relabelSegmentsAt(
  segments: TranscriptSegment[],
  indices: number[],
  label: string,
): SegmentChange {
  return mapSegments(segments, (segment, index) =>
    indices.includes(index) ? { ...segment, speaker: label, speakerLabel: label } : undefined,
  );
}
