// Offers a file the page made as a download: a browser saves it where it saves downloads,
// the desktop host asks where to save it.
import { base64ToBytes } from '../../platform/desktop/base64';

export function downloadFile(content: BlobPart, fileName: string, type: string): void {
  const url = URL.createObjectURL(new Blob([content], { type }));
  const link = document.createElement('a');
  link.href = url;
  link.download = fileName;
  link.rel = 'noopener';
  document.body.append(link);
  link.click();
  link.remove();
  // The download has taken its copy once the click has been handled.
  setTimeout(() => URL.revokeObjectURL(url), 60_000);
}

/** The bytes of a base64 data: URL such as a canvas picture (read without fetch, which the
 * page's content policy may refuse for data: URLs). */
export const dataUrlBytes = (dataUrl: string) =>
  base64ToBytes(dataUrl.slice(dataUrl.indexOf(',') + 1));
