// End-to-end builds only: opens the Bulk Export dialog with the recordings a test gives
// (window.__TOLVEK_E2E__.openBulkExport), for page tests and the export memory benchmark.
import type { Recording } from '../../lib/recordings/model/types';
import { openBulkExportDialog } from '../exports/BulkExportDialogHost';

declare global {
  interface TolvekE2eHooks {
    openBulkExport?: (recordings: Recording[]) => void;
  }
}

export function installE2eBulkExport(): void {
  window.__TOLVEK_E2E__ = {
    ...window.__TOLVEK_E2E__,
    openBulkExport: (recordings) => openBulkExportDialog(recordings),
  };
}
