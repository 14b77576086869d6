// Builds many recordings into one archive and saves it, one recording at a time: each
// recording's files are written as soon as they are made and then let go, so the page holds
// one recording's files at most. In a browser the archive is compressed in the page and
// downloaded; in the desktop the host writes it, batch by batch, where the caller says, and
// fetches the audio into it itself, so no recording's audio ever passes through the page.
import type { Recording } from '../../../lib/recordings/model/types';
import { isDesktop } from '../../../platform/host';
import { beginHostArchive, type HostArchive } from '../archive/host-archive';
import { downloadBlob, StreamingZip } from '../archive/zip-archive';
import { bulkArchiveName } from '../model/names';
import {
  isFetched,
  type ArchiveFile,
  type ExportFile,
  type ExportOptions,
  type ExportProgress,
  type IncludedParts,
} from '../model/types';
import { buildBulkExportEntries, withContents } from './bulk-entries';
import type { ExportServices } from './export-services';

export interface BulkArchiveRun {
  recordings: readonly Recording[];
  options: ExportOptions;
  services: ExportServices;
  onProgress?: (progress: ExportProgress) => void;
  isCancelled?: () => boolean;
  /** Desktop: where the archive goes, asked before the first recording is built; null gives up. */
  choosePath: (zipName: string) => Promise<string | null>;
  /**
   * True when no dialog asked the user about the path: a file already there is kept and the
   * archive takes a free name beside it, as a download does.
   */
  withoutDialog?: boolean;
}

export type BulkArchiveOutcome =
  | { kind: 'cancelled' }
  | { kind: 'empty'; success: number; failed: number }
  | { kind: 'dismissed' }
  | {
      kind: 'saved';
      zipName: string;
      path: string | undefined;
      success: number;
      failed: number;
      /** The parts the archive holds, by how many recordings gave each. */
      included: IncludedParts;
    };

export function saveBulkArchive(run: BulkArchiveRun): Promise<BulkArchiveOutcome> {
  return isDesktop() ? saveThroughHost(run) : downloadInBrowser(run);
}

function build(run: BulkArchiveRun, onFiles: (files: ArchiveFile[]) => Promise<void> | void) {
  return buildBulkExportEntries(run.recordings, run.options, run.services, {
    onProgress: run.onProgress,
    isCancelled: run.isCancelled,
    onFiles,
  });
}

async function downloadInBrowser(run: BulkArchiveRun): Promise<BulkArchiveOutcome> {
  const zip = new StreamingZip();
  const { zipName, success, failed, included } = await build(run, async (files) =>
    zip.add(await withContents(files, run.services)),
  );
  if (run.isCancelled?.()) return { kind: 'cancelled' };
  if (zip.size === 0) return { kind: 'empty', success, failed };
  downloadBlob(zip.finish(), zipName);
  return { kind: 'saved', zipName, path: undefined, success, failed, included };
}

/** Writes the files in their order: the made ones in batches, the fetched ones by the host.
 * Answers how many were written; a fetched file that cannot be had is left out. */
async function writeInOrder(archive: HostArchive, files: readonly ArchiveFile[]): Promise<number> {
  let written = 0;
  let batch: ExportFile[] = [];
  const flush = async () => {
    if (batch.length === 0) return;
    await archive.add(batch);
    written += batch.length;
    batch = [];
  };
  for (const file of files) {
    if (!isFetched(file)) {
      batch.push(file);
      continue;
    }
    await flush();
    try {
      await archive.addFetched(file);
      written++;
    } catch (cause) {
      console.error(`Failed to download ${file.filename}:`, cause);
    }
  }
  await flush();
  return written;
}

async function saveThroughHost(run: BulkArchiveRun): Promise<BulkArchiveOutcome> {
  // The archive is opened before the first recording is built, so its name is fixed now.
  const zipName = bulkArchiveName(run.recordings, run.services.now?.().getTime() ?? Date.now());
  const target = await run.choosePath(zipName);
  if (!target) return { kind: 'dismissed' };
  const archive = await beginHostArchive(zipName, target, run.withoutDialog ? 'keep' : 'replace');
  let written = 0;
  let outcome: { success: number; failed: number; included: IncludedParts };
  try {
    outcome = await build(run, async (files) => {
      written += await writeInOrder(archive, files);
    });
  } catch (cause) {
    await archive.cancel();
    throw cause;
  }
  const { success, failed, included } = outcome;
  if (run.isCancelled?.()) {
    await archive.cancel();
    return { kind: 'cancelled' };
  }
  if (written === 0) {
    await archive.cancel();
    return { kind: 'empty', success, failed };
  }
  const path = await archive.finish();
  return { kind: 'saved', zipName, path, success, failed, included };
}
