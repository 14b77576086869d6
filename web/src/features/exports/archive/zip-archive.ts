// ZIP archives of export files, made in the page with Deflate at level 6.
import { Zip, ZipDeflate, zipSync } from 'fflate';
import { base64ToBytes } from '../../../platform/desktop/base64';
import type { ExportFile } from '../model/types';

const LEVEL = 6;

/** The archive of the files; a later file with the same name replaces an earlier one. */
export function createZipBlob(files: readonly ExportFile[]): Blob {
  const contents: Record<string, Uint8Array> = {};
  for (const file of files) contents[file.filename] = base64ToBytes(file.data);
  return new Blob([zipSync(contents, { level: LEVEL })], { type: 'application/zip' });
}

/**
 * An archive written as files arrive. Each compressed piece moves into a Blob at once, so
 * the page keeps no more than the file being added.
 */
export class StreamingZip {
  private readonly parts: Blob[] = [];
  private readonly names = new Set<string>();
  private failure: Error | undefined;
  private readonly zip = new Zip((error, chunk) => {
    if (error) this.failure = error;
    else if (chunk.length > 0) this.parts.push(new Blob([chunk.slice()]));
  });

  get size(): number {
    return this.names.size;
  }

  add(files: readonly ExportFile[]): void {
    for (const file of files) {
      // Names are unique within one export: each recording has its own folder.
      if (this.names.has(file.filename)) continue;
      this.names.add(file.filename);
      const entry = new ZipDeflate(file.filename, { level: LEVEL });
      this.zip.add(entry);
      entry.push(base64ToBytes(file.data), true);
    }
    if (this.failure) throw this.failure;
  }

  finish(): Blob {
    this.zip.end();
    if (this.failure) throw this.failure;
    return new Blob(this.parts, { type: 'application/zip' });
  }
}

/** Offers the bytes to the browser as a download under the name. */
export function downloadBlob(blob: Blob, fileName: string): void {
  const url = URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = url;
  link.download = fileName;
  link.rel = 'noopener';
  document.body.appendChild(link);
  link.click();
  link.remove();
  // The download has its own reference by now; give the browser a moment before freeing it.
  setTimeout(() => URL.revokeObjectURL(url), 10_000);
}

export function exportAsZip(files: readonly ExportFile[], fileName: string): void {
  downloadBlob(createZipBlob(files), fileName);
}
