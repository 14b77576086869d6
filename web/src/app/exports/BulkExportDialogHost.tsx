// The Bulk Export dialog has one place in the window; whoever offers it (the settings
// overview, the library's selection) opens it here with the recordings to offer.
import { useSyncExternalStore } from 'react';
import { BulkExportDialog } from '../../features/exports/components/BulkExportDialog';
import type { Recording } from '../../lib/recordings/model/types';

interface DialogRequest {
  recordings: Recording[];
  onClosed?: () => void;
}

let request: DialogRequest | null = null;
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

function subscribe(listener: () => void) {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function BulkExportDialogHost() {
  const current = useSyncExternalStore(subscribe, () => request);
  return (
    <BulkExportDialog
      recordings={current?.recordings ?? lastOffered}
      open={current !== null}
      onClose={() => {
        const closed = request;
        publish(null);
        closed?.onClosed?.();
      }}
    />
  );
}
