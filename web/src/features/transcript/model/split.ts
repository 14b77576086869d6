// Splitting one segment into several: at the caret, or around a passage that then goes to
// the unknown speaker. Every piece keeps the segment's times; the service re-times them.
import type { TranscriptSegment } from '../../../lib/recordings/model/types';
import { UNKNOWN_SPEAKER, segmentSpeakerKey } from '../../../lib/speakers/display-names';

export interface SplitPiece {
  text: string;
  speaker: string;
}

export interface SplitPlan {
  /** The pieces as the service is sent them. */
  pieces: SplitPiece[];
  /** The pieces as segments, shown at once. */
  segments: TranscriptSegment[];
}

/** The segment's own speaker as the service is sent it. */
const speakerOf = (segment: TranscriptSegment) => segmentSpeakerKey(segment) || UNKNOWN_SPEAKER;

/** Pieces that keep the segment's speaker keep both of its speaker fields as they were. */
function plan(
  segment: TranscriptSegment,
  index: number,
  pieces: (SplitPiece & { own: boolean })[],
): SplitPlan {
  const base = segment.id ?? String(index);
  return {
    pieces: pieces.map(({ text, speaker }) => ({ text, speaker })),
    segments: pieces.map((piece, position) => ({
      ...segment,
      id: `${base}-split-${position}`,
      text: piece.text,
      ...(piece.own ? {} : { speaker: piece.speaker, speakerLabel: piece.speaker }),
    })),
  };
}

/** Two pieces around the caret, or none when either would be empty. */
export function splitAtCaret(
  segment: TranscriptSegment,
  index: number,
  text: string,
  caret: number,
): SplitPlan | null {
  const before = text.slice(0, caret).trim();
  const after = text.slice(caret).trim();
  if (!before || !after) return null;
  const speaker = speakerOf(segment);
  return plan(segment, index, [
    { text: before, speaker, own: true },
    { text: after, speaker, own: true },
  ]);
}

/** Text before, the passage (unknown speaker) and text after; none with fewer than two pieces. */
export function splitAroundPassage(
  segment: TranscriptSegment,
  index: number,
  text: string,
  start: number,
  end: number,
): SplitPlan | null {
  const speaker = speakerOf(segment);
  const pieces = [
    { text: text.slice(0, start).trim(), speaker, own: true },
    { text: text.slice(start, end).trim(), speaker: UNKNOWN_SPEAKER, own: false },
    { text: text.slice(end).trim(), speaker, own: true },
  ].filter((piece) => piece.text !== '');
  if (pieces.length < 2) return null;
  return plan(segment, index, pieces);
}
