// While an edit of a recording is on its way to the service, its detail is not fetched
// again: an answer from before the edit would put the old text back, and a list that grew
// or shrank under the editor would move the edit onto another segment. Each edit takes a
// hold and gives it back once its answer has been applied.
import { useSyncExternalStore } from 'react';

const holds = new Map<string, number>();
const listeners = new Set<() => void>();

function notify(): void {
  for (const listener of listeners) listener();
}

/** Holds refetches of the recording's detail until the returned release is called. */
export function holdDetailRefetch(recordingId: string): () => void {
  holds.set(recordingId, (holds.get(recordingId) ?? 0) + 1);
  notify();
  let released = false;
  return () => {
    if (released) return;
    released = true;
    const left = (holds.get(recordingId) ?? 1) - 1;
    if (left > 0) holds.set(recordingId, left);
    else holds.delete(recordingId);
    notify();
  };
}

export function isDetailRefetchHeld(recordingId: string): boolean {
  return (holds.get(recordingId) ?? 0) > 0;
}

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function useDetailRefetchHeld(recordingId: string): boolean {
  return useSyncExternalStore(subscribe, () => isDetailRefetchHeld(recordingId));
}
