import { PDFDocument } from 'pdf-lib';
import { describe, expect, it } from 'vitest';
import { pdfImageSize } from '../model/capture-size';
import { pdfOfImage } from './pdf';

const RED_PIXEL =
  'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGP4z8AAAAMBAQDJ/pLvAAAAAElFTkSuQmCC';
/** jsPDF measures pixels at 96 per inch; a PDF page is measured in points, 72 per inch. */
const POINTS_PER_PIXEL = 72 / 96;

async function pageSize(bytes: Uint8Array) {
  const document = await PDFDocument.load(bytes);
  expect(document.getPageCount()).toBe(1);
  const { width, height } = document.getPage(0).getSize();
  return { width: width / POINTS_PER_PIXEL, height: height / POINTS_PER_PIXEL };
}

describe('mind-map PDF', () => {
  it.each([
    [
      'a wide capture shrinks onto a landscape page',
      { width: 12_000, height: 3_000 },
      { width: 5_400, height: 1_350 },
    ],
    [
      'a tall capture goes unchanged onto a portrait page',
      { width: 4_000, height: 5_000 },
      { width: 4_000, height: 5_000 },
    ],
  ])('%s', async (_name, capture, page) => {
    const bytes = pdfOfImage({ dataUrl: RED_PIXEL, ...pdfImageSize(capture) });
    const size = await pageSize(bytes);
    expect(size.width).toBeCloseTo(page.width, 3);
    expect(size.height).toBeCloseTo(page.height, 3);
  });
});
