// Names of the folders and archives an export writes.
import { formatDateKey } from '../../../lib/recordings/model/dates';
import { slugify } from '../../../lib/recordings/model/slugify';

// The longest file or folder name an export makes. unzip, and the file systems it writes
// to, refuse names of more than 255 bytes; the rest is room for a counter or a temporary name.
const MAX_NAME_BYTES = 200;

const byteLength = (text: string) => new TextEncoder().encode(text).length;

/** The slug between `head` and `tail`, cut so the whole name fits; the cut never ends in "-". */
function fittedName(head: string, slug: string, tail: string): string {
  const room = MAX_NAME_BYTES - byteLength(head) - byteLength(tail);
  const cut = byteLength(slug) <= room ? slug : slug.slice(0, Math.max(0, room)).replace(/-+$/, '');
  return `${head}${cut}${tail}`;
}

/** "3_weekly-sync_a1b2c3": position from 1, the title's slug, the id's first six characters. */
export function exportFolderName(
  recording: { id: string; title?: string | null },
  position: number,
): string {
  const slug = slugify(recording.title || `recording_${position + 1}`);
  return fittedName(`${position + 1}_`, slug, `_${recording.id.slice(0, 6)}`);
}

/** "weekly-sync-audio.m4a": the recording's audio inside an archive. */
export function audioFileName(title: string, extension: string): string {
  return fittedName('', slugify(title || 'recording'), `-audio.${extension}`);
}

/** The archive of a run over recordings: named after the one recording, else after their count. */
export function bulkArchiveName(
  recordings: readonly { title?: string | null }[],
  now: number = Date.now(),
): string {
  if (recordings.length === 1) {
    const slug = slugify(recordings[0]?.title || 'recording');
    return fittedName('', slug, `-export-${formatDateKey(now)}.zip`);
  }
  return `tolvek-bulk-export-${recordings.length}-recordings-${formatDateKey(now)}.zip`;
}

/** The base name of one recording's documents: its title's slug, else "recording-<id>". */
export function recordingBaseName(title: string | null | undefined, recordingId: string): string {
  return title ? slugify(title) : `recording-${recordingId}`;
}

/** "weekly-sync-notes-2026-03-05.zip". */
export function notesArchiveName(base: string, now: number = Date.now()): string {
  return fittedName('', base, `-notes-${formatDateKey(now)}.zip`);
}

/** A document's path: the folder (when there is one), the base name and the format. */
export function exportFilePath(folder: string, base: string, format: string): string {
  return folder ? `${folder}/${base}.${format}` : `${base}.${format}`;
}

/** "1 recording", "3 recordings". */
export const plural = (count: number, word: string) => `${count} ${word}${count === 1 ? '' : 's'}`;
