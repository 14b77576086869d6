import { captureRatio, capturedSize, pdfImageSize } from '../model/capture-size';
import { pictureSize, type MapDrawing } from '../model/drawing';
import { capturePng } from './capture';
import { pdfOfImage, scaleForPdf } from './pdf';

/**
 * A one-page PDF of `drawing`, drawn in `element` (its capture copy), the page cropped to
 * what is drawn. The picture is taken straight at the size the page will hold, rather than
 * at full ratio and shrunk afterwards: the page is the same, and a large map no longer
 * spends seconds on pixels that are thrown away.
 */
export async function mindMapPdf(
  element: HTMLElement,
  drawing: MapDrawing,
  title?: string,
): Promise<Uint8Array<ArrayBuffer>> {
  const size = pictureSize(drawing);
  const full = captureRatio(size);
  const page = pdfImageSize(capturedSize(size, full));
  // Sized by the longer side, half a pixel over: a canvas drops the fraction of a side, and
  // the shorter side's rounding would otherwise leave the longer a pixel short of the page.
  const side = page.width >= page.height ? 'width' : 'height';
  const ratio = Math.min(full, (page[side] + 0.5) / size[side]);
  return pdfOfImage(await scaleForPdf(await capturePng(element, size, ratio)), title);
}
