// A press of the title bar's Sync button, kept until the library page takes it: the
// button shows as soon as the device is found, which can be before the page that opens
// the sheet has loaded.

let pending = false;
let handler: (() => void) | null = null;

export function requestSyncSheet(): void {
  if (handler) handler();
  else pending = true;
}

/**
 * Calls `next` for each press, at once for one made before; gives the function that
 * stops it. One page at a time takes the presses.
 */
export function onSyncSheetRequest(next: () => void): () => void {
  handler = next;
  if (pending) {
    pending = false;
    next();
  }
  return () => {
    if (handler === next) handler = null;
  };
}
