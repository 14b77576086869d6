// Names of the folders and archives an export writes.
import { formatDateKey } from '../../../lib/recordings/model/dates';
import { slugify } from '../../../lib/recordings/model/slugify';

/** "3_weekly-sync_a1b2c3": position from 1, the title's slug, the id's first six characters. */
export function exportFolderName(
  recording: { id: string; title?: string | null },
  position: number,
): string {
  const slug = slugify(recording.title || `recording_${position + 1}`);
  return `${position + 1}_${slug}_${recording.id.slice(0, 6)}`;
}

/** The archive of a run over recordings: named after the one recording, else after their count. */
export function bulkArchiveName(
  recordings: readonly { title?: string | null }[],
  now: number = Date.now(),
): string {
  if (recordings.length === 1) {
    return `${slugify(recordings[0]?.title || 'recording')}-export-${formatDateKey(now)}.zip`;
  }
  return `tolvek-bulk-export-${recordings.length}-recordings-${formatDateKey(now)}.zip`;
}

/** The base name of one recording's documents: its title's slug, else "recording-<id>". */
export function recordingBaseName(title: string | null | undefined, recordingId: string): string {
  return title ? slugify(title) : `recording-${recordingId}`;
}

/** "weekly-sync-notes-2026-03-05.zip". */
export function notesArchiveName(base: string, now: number = Date.now()): string {
  return `${base}-notes-${formatDateKey(now)}.zip`;
}

/** A document's path: the folder (when there is one), the base name and the format. */
export function exportFilePath(folder: string, base: string, format: string): string {
  return folder ? `${folder}/${base}.${format}` : `${base}.${format}`;
}

/** "1 recording", "3 recordings". */
export const plural = (count: number, word: string) => `${count} ${word}${count === 1 ? '' : 's'}`;
