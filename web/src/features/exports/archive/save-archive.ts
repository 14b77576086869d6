// Where archives and documents go: in the desktop the host writes the archive (the page
// needs no file access of its own); in a browser they are downloads.
import { save } from '../../../platform/desktop/dialog';
import { invoke } from '../../../platform/host';
import { base64ToBytes } from '../../../platform/desktop/base64';
import type { ExportFile } from '../model/types';
import { downloadBlob } from './zip-archive';

/** The host writes the archive to the path and answers the written file's path. */
export function exportAsZipToFile(
  files: readonly ExportFile[],
  outputPath: string,
  zipName: string,
): Promise<string> {
  return invoke('export_recording_assets', { zipName, entries: [...files], outputPath });
}

/** The path the user picks for an archive, or null when the dialog is cancelled. */
export function pickArchivePath(defaultName: string, title: string): Promise<string | null> {
  return save({
    title,
    defaultPath: defaultName,
    filters: [{ name: 'ZIP Archive', extensions: ['zip'] }],
  });
}

const MIME_TYPES: Record<string, string> = {
  pdf: 'application/pdf',
  docx: 'application/vnd.openxmlformats-officedocument.wordprocessingml.document',
  txt: 'text/plain',
  md: 'text/markdown',
};

export function mimeTypeOf(fileName: string): string {
  return MIME_TYPES[fileName.split('.').pop()?.toLowerCase() ?? ''] ?? 'application/octet-stream';
}

const pause = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

/** Each file as its own browser download, named "<base>-<file name>", 100 ms apart. */
export async function downloadFilesSeparately(
  files: readonly ExportFile[],
  base: string,
): Promise<void> {
  for (const [index, file] of files.entries()) {
    if (index > 0) await pause(100);
    const name = `${base}-${file.filename.split('/').pop() ?? file.filename}`;
    downloadBlob(new Blob([base64ToBytes(file.data)], { type: mimeTypeOf(name) }), name);
  }
}
