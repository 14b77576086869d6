// Changes to a transcript's segments that can be taken back one by one. A change records
// which segments it put in and which it took out; undoing it swaps them back only where
// its own segments are still there unchanged, so changes made since are kept. Segments are
// compared by content: the query cache hands back copies of what it was given.
import type { TranscriptSegment } from './types';

export interface SegmentRun {
  before: TranscriptSegment[];
  after: TranscriptSegment[];
}

export interface SegmentChange {
  segments: TranscriptSegment[];
  runs: SegmentRun[];
}

/** Segments at `index` .. `index + count - 1` replaced by `replacement`. */
export function replaceSegments(
  segments: TranscriptSegment[],
  index: number,
  count: number,
  replacement: TranscriptSegment[],
): SegmentChange {
  const next = [...segments];
  const before = next.splice(index, count, ...replacement);
  return { segments: next, runs: [{ before, after: replacement }] };
}

/** Every segment `edit` answers for changed in place; the others stay the same objects. */
export function mapSegments(
  segments: TranscriptSegment[],
  edit: (segment: TranscriptSegment, index: number) => TranscriptSegment | undefined,
): SegmentChange {
  const runs: SegmentRun[] = [];
  const next = segments.map((segment, index) => {
    const changed = edit(segment, index);
    if (!changed || changed === segment) return segment;
    runs.push({ before: [segment], after: [changed] });
    return changed;
  });
  return { segments: runs.length > 0 ? next : segments, runs };
}

const sameSegment = (a: TranscriptSegment | undefined, b: TranscriptSegment) =>
  a !== undefined && (a === b || JSON.stringify(a) === JSON.stringify(b));

function findRun(segments: TranscriptSegment[], run: TranscriptSegment[]): number {
  for (let start = 0; start + run.length <= segments.length; start++) {
    if (run.every((segment, offset) => sameSegment(segments[start + offset], segment)))
      return start;
  }
  return -1;
}

/** The segments with the runs taken back wherever their segments are still unchanged. */
export function revertRuns(segments: TranscriptSegment[], runs: SegmentRun[]): TranscriptSegment[] {
  let next = segments;
  for (const run of [...runs].reverse()) {
    if (run.after.length === 0) continue;
    const start = findRun(next, run.after);
    if (start < 0) continue;
    next = [...next.slice(0, start), ...run.before, ...next.slice(start + run.after.length)];
  }
  return next;
}
