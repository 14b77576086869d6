// Whether a recording is running, paused or being saved. The recording controller keeps
// it current; the updater reads it so that an installed update never restarts the app
// in the middle of a recording.
let busy = false;
const listeners = new Set<() => void>();

export function setRecordingBusy(value: boolean): void {
  if (busy === value) return;
  busy = value;
  for (const listener of [...listeners]) listener();
}

export function isRecordingBusy(): boolean {
  return busy;
}

/** Calls `listener` on every change; gives the function that stops it. */
export function subscribeRecordingActivity(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}
