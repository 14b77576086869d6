// A press of the title bar's Sync button, kept until the library page takes it: the
// button shows as soon as the device is found, which can be before the page that opens
// the sheet has loaded. The press carries the device's state the button showed, so the
// page answers what the user saw, not a state it has not caught up with yet. A press not
// yet taken when the session ends is forgotten with it.
import { InPageEvents, onInPage } from '../../lib/in-page-events';
import type { DeviceConnectionState } from '../../features/device-sync/hooks/useDeviceSync';

type Handler = (connection: DeviceConnectionState) => void;

let pending: DeviceConnectionState | null = null;
let handler: Handler | null = null;

export function requestSyncSheet(connection: DeviceConnectionState): void {
  if (handler) handler(connection);
  else pending = connection;
}

/**
 * Calls `next` for each press, at once for one made before; gives the function that
 * stops it. One page at a time takes the presses.
 */
export function onSyncSheetRequest(next: Handler): () => void {
  handler = next;
  if (pending) {
    const connection = pending;
    pending = null;
    next(connection);
  }
  return () => {
    if (handler === next) handler = null;
  };
}

onInPage(InPageEvents.AUTH_LOGOUT, () => {
  pending = null;
});
