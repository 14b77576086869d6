// Builds the archive contents of many recordings, one recording at a time: each one's
// detail is read, its files made and handed on before the next starts, so a long run holds
// one recording's files at most when the caller writes them as they come. The audio is
// handed on as its address, for the archive's writer to fetch.
import type { Recording } from '../../../lib/recordings/model/types';
import { bulkArchiveName } from '../model/names';
import {
  isFetched,
  type ArchiveFile,
  type BulkExportResult,
  type ExportFile,
  type ExportOptions,
  type ExportProgress,
  type IncludedParts,
} from '../model/types';
import type { ExportServices } from './export-services';
import { downloadFetchedFile } from './format-builders';
import { buildRecordingEntries } from './recording-entries';

export interface BulkBuildControl {
  onProgress?: (progress: ExportProgress) => void;
  /** Read between recordings: the one being built is finished first. */
  isCancelled?: () => boolean;
  /** Takes each recording's files as they are made; without it they are collected in `entries`,
   * the fetched ones downloaded by the page. */
  onFiles?: (files: ArchiveFile[]) => Promise<void> | void;
}

/** The files with every fetched one downloaded by the page; one that fails is left out. */
export async function withContents(
  files: readonly ArchiveFile[],
  services: ExportServices,
): Promise<ExportFile[]> {
  const contents: ExportFile[] = [];
  for (const file of files) {
    const content = isFetched(file) ? await downloadFetchedFile(file, services) : file;
    if (content) contents.push(content);
  }
  return contents;
}

export async function buildBulkExportEntries(
  recordings: readonly Recording[],
  options: ExportOptions,
  services: ExportServices,
  control: BulkBuildControl = {},
): Promise<BulkExportResult> {
  let org;
  try {
    org = await services.orgContext();
  } catch {
    org = undefined;
  }
  const entries: ExportFile[] = [];
  const included: IncludedParts = {};
  let success = 0;
  let failed = 0;
  for (const [position, recording] of recordings.entries()) {
    if (control.isCancelled?.()) break;
    control.onProgress?.({
      current: position + 1,
      total: recordings.length,
      currentRecordingTitle: recording.title || 'Untitled Recording',
    });
    let made;
    try {
      made = await buildRecordingEntries(recording, position, options, org, services);
    } catch (cause) {
      console.error(`Failed to process recording ${recording.id}`, cause);
      failed++;
      continue;
    }
    success++;
    for (const type of new Set(made.map((each) => each.type)))
      included[type] = (included[type] ?? 0) + 1;
    const files = made.map((each) => each.file);
    if (control.onFiles) await control.onFiles(files);
    else entries.push(...(await withContents(files, services)));
  }
  const now = services.now?.().getTime() ?? Date.now();
  return { zipName: bulkArchiveName(recordings, now), entries, success, failed, included };
}
