// Builds the archive contents of many recordings, one recording at a time: each one's
// detail is read, its files made and handed on before the next starts, so a long run holds
// one recording's files at most when the caller writes them as they come.
import type { Recording } from '../../../lib/recordings/model/types';
import { bulkArchiveName } from '../model/names';
import type { BulkExportResult, ExportFile, ExportOptions, ExportProgress } from '../model/types';
import type { ExportServices } from './export-services';
import { buildRecordingEntries } from './recording-entries';

export interface BulkBuildControl {
  onProgress?: (progress: ExportProgress) => void;
  /** Read between recordings: the one being built is finished first. */
  isCancelled?: () => boolean;
  /** Takes each recording's files as they are made; without it they are collected in `entries`. */
  onFiles?: (files: ExportFile[]) => Promise<void> | void;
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
  let success = 0;
  let failed = 0;
  for (const [position, recording] of recordings.entries()) {
    if (control.isCancelled?.()) break;
    control.onProgress?.({
      current: position + 1,
      total: recordings.length,
      currentRecordingTitle: recording.title || 'Untitled Recording',
    });
    let files: ExportFile[];
    try {
      files = await buildRecordingEntries(recording, position, options, org, services);
    } catch (cause) {
      console.error(`Failed to process recording ${recording.id}`, cause);
      failed++;
      continue;
    }
    success++;
    if (control.onFiles) await control.onFiles(files);
    else entries.push(...files);
  }
  const now = services.now?.().getTime() ?? Date.now();
  return { zipName: bulkArchiveName(recordings, now), entries, success, failed };
}
