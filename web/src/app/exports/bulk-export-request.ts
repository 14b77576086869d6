// The open request of the Bulk Export dialog, kept outside the page that asked for it: the
// settings overview and the library's selection both open the one dialog of the window.
// It holds the user's recordings, so it goes when their session ends.
import { InPageEvents, onInPage } from '../../lib/in-page-events';
import type { Recording } from '../../lib/recordings/model/types';

export interface DialogRequest {
  recordings: Recording[];
  onClosed?: () => void;
}

let request: DialogRequest | null = null;
// What the dialog showed last, kept while it fades out.
let lastOffered: Recording[] = [];
const listeners = new Set<() => void>();

function publish(next: DialogRequest | null) {
  request = next;
  if (next) lastOffered = next.recordings;
  for (const listener of listeners) listener();
}

export function openBulkExportDialog(recordings: Recording[], onClosed?: () => void): void {
  publish({ recordings, onClosed });
}

/** Closes the dialog and tells whoever opened it. */
export function closeBulkExportDialog(): void {
  const closed = request;
  publish(null);
  closed?.onClosed?.();
}

export function bulkExportRequest(): DialogRequest | null {
  return request;
}

export function lastOfferedRecordings(): Recording[] {
  return lastOffered;
}

export function subscribeToBulkExportRequest(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

onInPage(InPageEvents.AUTH_LOGOUT, () => {
  lastOffered = [];
  publish(null);
});
