// One list from the server's pages and the outbox's local-only items: one item per id,
// newest first.
import { parseServiceDate } from '../../../lib/recordings/model/dates';
import type { Recording } from '../../../lib/recordings/model/types';

/** Milliseconds of `recordingAt`, else `createdAt`; undefined when neither reads. */
export function recordingTime(recording: Recording): number | undefined {
  return (
    parseServiceDate(recording.recordingAt) ?? parseServiceDate(recording.createdAt)
  )?.getTime();
}

/** Newest first; items without a readable date go last, in their given order. */
export function sortNewestFirst(recordings: Recording[]): Recording[] {
  return [...recordings].sort((a, b) => {
    const ta = recordingTime(a);
    const tb = recordingTime(b);
    if (ta === undefined || tb === undefined)
      return ta === undefined ? (tb === undefined ? 0 : 1) : -1;
    return tb - ta;
  });
}

function wins(candidate: Recording, kept: Recording): boolean {
  const candidateLocal = candidate.isLocalOnly === true;
  const keptLocal = kept.isLocalOnly === true;
  if (candidateLocal !== keptLocal) return !candidateLocal;
  return (recordingTime(candidate) ?? -Infinity) > (recordingTime(kept) ?? -Infinity);
}

/**
 * Merged by id: the first item with an id stays, except that a server item beats a
 * local-only one and, between two of the same kind, the later date wins.
 */
export function mergeRecordings(recordings: Recording[]): Recording[] {
  const byId = new Map<string, Recording>();
  for (const recording of recordings) {
    const kept = byId.get(recording.id);
    if (!kept || wins(recording, kept)) byId.set(recording.id, recording);
  }
  return sortNewestFirst([...byId.values()]);
}
