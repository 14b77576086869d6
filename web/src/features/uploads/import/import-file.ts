// A file on its way into the library. In a browser its bytes are at hand (picked or
// dropped); on the desktop it is known by its path (picked in the host's chooser or dropped
// on the window), and the outbox copies it on disk rather than carrying it through the page.
import { readFile, stat } from '../../../platform/desktop/fs';
import { droppedFileMimeType, fileNameOfPath } from './import-types';

interface Described {
  name: string;
  /** Bytes. */
  size: number;
  /** MIME type; may be empty. */
  type: string;
}

export type ImportFile = Described &
  ({ blob: Blob; path?: never } | { path: string; blob?: never });

export interface MeasuredFile {
  file: ImportFile;
  /** Milliseconds; 0 when the media could not be measured. */
  duration: number;
}

export function importFileFromBlob(file: File): ImportFile {
  return { name: file.name, size: file.size, type: file.type, blob: file };
}

/** The file at `path`, or null when it cannot be read (gone, a folder, not allowed). */
export async function importFileFromPath(path: string): Promise<ImportFile | null> {
  try {
    const info = await stat(path);
    if (!info.isFile) return null;
    const name = fileNameOfPath(path);
    return { name, size: info.size, type: droppedFileMimeType(name), path };
  } catch (cause) {
    console.warn('[DesktopUpload] Could not read dropped file:', cause);
    return null;
  }
}

/** The files of `paths` that can be read, in their order. */
export async function importFilesFromPaths(paths: string[]): Promise<ImportFile[]> {
  const files = await Promise.all(paths.map(importFileFromPath));
  return files.filter((file): file is ImportFile => file !== null);
}

// Larger files on disk are not read into the page only to be measured: their length comes
// from the service once it has processed them.
export const MEASURE_FROM_DISK_LIMIT = 32 * 1024 * 1024;

/** The bytes to measure, when they may be had cheaply. */
export async function mediaOf(file: ImportFile): Promise<Blob | null> {
  if (file.blob) return file.blob;
  if (file.size > MEASURE_FROM_DISK_LIMIT) return null;
  const bytes = await readFile(file.path);
  return new Blob([bytes as Uint8Array<ArrayBuffer>], { type: file.type });
}
