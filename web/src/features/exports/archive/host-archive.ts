// An archive the host writes in steps: each batch of files crosses the bridge once and the
// page lets go of it, so a long export never sits in the page whole. Only the window that
// began the archive can add to it; the host removes an unfinished one when the window goes.
import { invoke } from '../../../platform/host';
import type { ExportFile, FetchedExportFile } from '../model/types';

export interface HostArchive {
  /** Resolves once the host has written the files. */
  add(files: readonly ExportFile[]): Promise<void>;
  /** The host downloads the file into the archive itself; rejects when the download fails,
   * which leaves the archive open. */
  addFetched(file: FetchedExportFile): Promise<void>;
  /** Answers the written archive's path. */
  finish(): Promise<string>;
  /** Removes the partial archive; never fails (the host may have dropped it already). */
  cancel(): Promise<void>;
}

/**
 * `existingFile` "keep" (a save without a dialog) leaves a file already at the path alone:
 * the archive takes the first free "name (n).zip" beside it, and `finish` answers that path.
 */
export async function beginHostArchive(
  zipName: string,
  outputPath: string,
  existingFile: 'replace' | 'keep' = 'replace',
): Promise<HostArchive> {
  const archiveId = await invoke('begin_export_archive', { zipName, outputPath, existingFile });
  return {
    add: async (files) => {
      await invoke('add_export_archive_entries', { archiveId, entries: [...files] });
    },
    addFetched: async ({ filename, url }) => {
      await invoke('add_export_archive_download', { archiveId, filename, url });
    },
    finish: () => invoke('finish_export_archive', { archiveId }),
    cancel: async () => {
      await invoke('cancel_export_archive', { archiveId }).catch(() => undefined);
    },
  };
}
