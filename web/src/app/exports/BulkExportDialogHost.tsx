// The Bulk Export dialog has one place in the window; whoever offers it (the settings
// overview, the library's selection) opens it here with the recordings to offer.
import { useSyncExternalStore } from 'react';
import { BulkExportDialog } from '../../features/exports/components/BulkExportDialog';
import {
  bulkExportRequest,
  closeBulkExportDialog,
  lastOfferedRecordings,
  subscribeToBulkExportRequest,
} from './bulk-export-request';

export { openBulkExportDialog } from './bulk-export-request';

export function BulkExportDialogHost() {
  const current = useSyncExternalStore(subscribeToBulkExportRequest, bulkExportRequest);
  return (
    <BulkExportDialog
      recordings={current?.recordings ?? lastOfferedRecordings()}
      open={current !== null}
      onClose={closeBulkExportDialog}
    />
  );
}
