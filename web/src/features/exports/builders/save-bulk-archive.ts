// Builds many recordings into one archive and saves it: in a browser the archive is
// compressed while the recordings are built (only one recording's files are held at a
// time) and downloaded; in the desktop the host writes it where the caller says.
import type { Recording } from '../../../lib/recordings/model/types';
import { isDesktop } from '../../../platform/host';
import { exportAsZipToFile } from '../archive/save-archive';
import { downloadBlob, StreamingZip } from '../archive/zip-archive';
import type { ExportOptions, ExportProgress } from '../model/types';
import { buildBulkExportEntries } from './bulk-entries';
import type { ExportServices } from './export-services';

export interface BulkArchiveRun {
  recordings: readonly Recording[];
  options: ExportOptions;
  services: ExportServices;
  onProgress?: (progress: ExportProgress) => void;
  isCancelled?: () => boolean;
  /** Desktop: where the archive goes, asked once the files are built; null gives up. */
  choosePath: (zipName: string) => Promise<string | null>;
}

export type BulkArchiveOutcome =
  | { kind: 'cancelled' }
  | { kind: 'empty'; success: number; failed: number }
  | { kind: 'dismissed' }
  | { kind: 'saved'; zipName: string; path: string | undefined; success: number; failed: number };

export async function saveBulkArchive(run: BulkArchiveRun): Promise<BulkArchiveOutcome> {
  const zip = isDesktop() ? undefined : new StreamingZip();
  const built = await buildBulkExportEntries(run.recordings, run.options, run.services, {
    onProgress: run.onProgress,
    isCancelled: run.isCancelled,
    onFiles: zip ? (files) => zip.add(files) : undefined,
  });
  if (run.isCancelled?.()) return { kind: 'cancelled' };
  const { zipName, success, failed } = built;
  if ((zip ? zip.size : built.entries.length) === 0) return { kind: 'empty', success, failed };
  if (zip) {
    downloadBlob(zip.finish(), zipName);
    return { kind: 'saved', zipName, path: undefined, success, failed };
  }
  const target = await run.choosePath(zipName);
  if (!target) return { kind: 'dismissed' };
  const path = await exportAsZipToFile(built.entries, target, zipName);
  return { kind: 'saved', zipName, path, success, failed };
}
