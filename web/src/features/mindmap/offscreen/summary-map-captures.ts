// Pictures of any summary version's mind map for the exports, drawn by the app's off-screen
// renderer one at a time. A version without a map, or with an empty one, gives none.
import type { Summarization } from '../../../lib/recordings/model/types';
import { dataUrlBytes } from '../../../lib/files/download-file';
import { captureRatio } from '../model/capture-size';
import { pictureSize } from '../model/drawing';
import { isEmptyMap } from '../model/parse';
import { prepareForExport, type PreparedMap } from '../model/prepared-map';
import { exportedMap } from '../model/summary-maps';
import { offscreenRenders, type RenderQueue } from './render-queue';

/** Archive pictures are taken at twice the map's size. */
export const ARCHIVE_PIXEL_RATIO = 2;

export interface MindMapPicture {
  /** PNG bytes. */
  png: Uint8Array;
  width: number;
  height: number;
}

function drawable(
  summarization: Summarization | undefined,
  failure: string,
): PreparedMap | undefined {
  const map = summarization && exportedMap(summarization, failure);
  return map && !isEmptyMap(map) ? prepareForExport(map) : undefined;
}

/**
 * A PNG of the version's map at the archive ratio. With `maxSide` the picture is taken no
 * larger than that on its longer side, rather than taken large and shrunk afterwards.
 */
export async function summaryMindMapPicture(
  summarization: Summarization | undefined,
  options: { maxSide?: number } = {},
  queue: RenderQueue = offscreenRenders,
): Promise<MindMapPicture | undefined> {
  const prepared = drawable(summarization, 'Unable to parse mind map for bulk export:');
  if (!prepared) return undefined;
  const size = pictureSize(prepared.drawing);
  const longer = Math.max(size.width, size.height);
  const ratio = Math.min(
    captureRatio(size, ARCHIVE_PIXEL_RATIO),
    options.maxSide ? options.maxSide / longer : Infinity,
  );
  return queue.render(prepared.drawing, async (element) => {
    // The picture library loads with the first export, not with the app.
    const { capturePng } = await import('../export/capture');
    const capture = await capturePng(element, size, ratio);
    return { png: dataUrlBytes(capture.dataUrl), width: capture.width, height: capture.height };
  });
}

/** The one-page PDF of the version's map, as the map's own PDF download makes it. */
export async function summaryMindMapPdf(
  summarization: Summarization | undefined,
  title?: string,
  queue: RenderQueue = offscreenRenders,
): Promise<Uint8Array | undefined> {
  const prepared = drawable(summarization, 'Unable to parse mind map export data:');
  if (!prepared) return undefined;
  return queue.render(prepared.drawing, async (element) => {
    const { mindMapPdf } = await import('../export/mind-map-pdf');
    return mindMapPdf(element, prepared.drawing, title);
  });
}
