// Builds many recordings into one archive and saves it, one recording at a time: each
// recording's files are written as soon as they are made and then let go, so the page holds
// one recording's files at most. In a browser the archive is compressed in the page and
// downloaded; in the desktop the host writes it, batch by batch, where the caller says.
import type { Recording } from '../../../lib/recordings/model/types';
import { isDesktop } from '../../../platform/host';
import { beginHostArchive } from '../archive/host-archive';
import { downloadBlob, StreamingZip } from '../archive/zip-archive';
import { bulkArchiveName } from '../model/names';
import type { ExportFile, ExportOptions, ExportProgress } from '../model/types';
import { buildBulkExportEntries } from './bulk-entries';
import type { ExportServices } from './export-services';

export interface BulkArchiveRun {
  recordings: readonly Recording[];
  options: ExportOptions;
  services: ExportServices;
  onProgress?: (progress: ExportProgress) => void;
  isCancelled?: () => boolean;
  /** Desktop: where the archive goes, asked before the first recording is built; null gives up. */
  choosePath: (zipName: string) => Promise<string | null>;
}

export type BulkArchiveOutcome =
  | { kind: 'cancelled' }
  | { kind: 'empty'; success: number; failed: number }
  | { kind: 'dismissed' }
  | { kind: 'saved'; zipName: string; path: string | undefined; success: number; failed: number };

export function saveBulkArchive(run: BulkArchiveRun): Promise<BulkArchiveOutcome> {
  return isDesktop() ? saveThroughHost(run) : downloadInBrowser(run);
}

function build(run: BulkArchiveRun, onFiles: (files: ExportFile[]) => Promise<void> | void) {
  return buildBulkExportEntries(run.recordings, run.options, run.services, {
    onProgress: run.onProgress,
    isCancelled: run.isCancelled,
    onFiles,
  });
}

async function downloadInBrowser(run: BulkArchiveRun): Promise<BulkArchiveOutcome> {
  const zip = new StreamingZip();
  const { zipName, success, failed } = await build(run, (files) => zip.add(files));
  if (run.isCancelled?.()) return { kind: 'cancelled' };
  if (zip.size === 0) return { kind: 'empty', success, failed };
  downloadBlob(zip.finish(), zipName);
  return { kind: 'saved', zipName, path: undefined, success, failed };
}

async function saveThroughHost(run: BulkArchiveRun): Promise<BulkArchiveOutcome> {
  // The archive is opened before the first recording is built, so its name is fixed now.
  const zipName = bulkArchiveName(run.recordings, run.services.now?.().getTime() ?? Date.now());
  const target = await run.choosePath(zipName);
  if (!target) return { kind: 'dismissed' };
  const archive = await beginHostArchive(zipName, target);
  let written = 0;
  let outcome: { success: number; failed: number };
  try {
    outcome = await build(run, async (files) => {
      await archive.add(files);
      written += files.length;
    });
  } catch (cause) {
    await archive.cancel();
    throw cause;
  }
  const { success, failed } = outcome;
  if (run.isCancelled?.()) {
    await archive.cancel();
    return { kind: 'cancelled' };
  }
  if (written === 0) {
    await archive.cancel();
    return { kind: 'empty', success, failed };
  }
  const path = await archive.finish();
  return { kind: 'saved', zipName, path, success, failed };
}
