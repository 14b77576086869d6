// The four downloads of the Mind Map tab, each saved under the map's file name.
import { dataUrlBytes, downloadFile } from '../../../lib/files/download-file';
import { pictureSize } from '../model/drawing';
import { mindMapToOpml } from '../model/opml';
import type { PreparedMap } from '../model/prepared-map';
import { capturePng, captureSvg } from './capture';
import type { MindMapFormat } from './formats';
import { mindMapPdf } from './mind-map-pdf';

export async function downloadMindMap(
  format: MindMapFormat,
  prepared: PreparedMap,
  copy: HTMLElement,
  baseName: string,
): Promise<void> {
  const size = pictureSize(prepared.drawing);
  switch (format) {
    case 'opml':
      return downloadFile(mindMapToOpml(prepared.map), `${baseName}.opml`, 'text/x-opml');
    case 'svg':
      return downloadFile(await captureSvg(copy, size), `${baseName}.svg`, 'image/svg+xml');
    case 'png': {
      const capture = await capturePng(copy, size);
      return downloadFile(dataUrlBytes(capture.dataUrl), `${baseName}.png`, 'image/png');
    }
    case 'pdf':
      return downloadFile(
        await mindMapPdf(copy, prepared.drawing),
        `${baseName}.pdf`,
        'application/pdf',
      );
  }
}
