// ZIP archives of export files, made in the page with Deflate at level 6. Audio and video
// are compressed already: they are stored as they are, where Deflate would spend seconds
// on a recording to save almost nothing.
import { Zip, ZipDeflate, ZipPassThrough, zipSync } from 'fflate';
import { base64ToBytes } from '../../../platform/desktop/base64';
import type { ExportFile } from '../model/types';

const LEVEL = 6;
const COMPRESSED_MEDIA = /\.(mp3|m4a|mp4|aac|ogg|oga|opus|webm|flac)$/i;

const levelFor = (fileName: string) => (COMPRESSED_MEDIA.test(fileName) ? 0 : LEVEL);

/** The archive of the files; a later file with the same name replaces an earlier one. */
export function createZipBlob(files: readonly ExportFile[]): Blob {
  const contents: Record<string, [Uint8Array, { level: 0 | 6 }]> = {};
  for (const file of files) {
    contents[file.filename] = [base64ToBytes(file.data), { level: levelFor(file.filename) }];
  }
  return new Blob([zipSync(contents)], { type: 'application/zip' });
}

function entryFor(fileName: string): ZipPassThrough | ZipDeflate {
  return levelFor(fileName) === 0
    ? new ZipPassThrough(fileName)
    : new ZipDeflate(fileName, { level: LEVEL });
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
      const entry = entryFor(file.filename);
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
