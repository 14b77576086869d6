// How much of a PNG is drawn on: decoded in the page, since Node has no image decoder here.
import { writeFileSync } from 'node:fs';
import type { Page } from 'playwright-core';

/** The share of a PNG's pixels that are not white, counted in the page on a small copy,
 * which is kept at `previewPath` to be looked at. */
export async function inkedShare(page: Page, png: Buffer, previewPath: string): Promise<number> {
  const { share, preview } = await page.evaluate(async (base64) => {
    const image = new Image();
    image.src = `data:image/png;base64,${base64}`;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = 400;
    canvas.height = Math.max(1, Math.round((400 * image.height) / image.width));
    const context = canvas.getContext('2d')!;
    context.drawImage(image, 0, 0, canvas.width, canvas.height);
    const { data } = context.getImageData(0, 0, canvas.width, canvas.height);
    let inked = 0;
    for (let i = 0; i < data.length; i += 4) {
      if (data[i] < 240 || data[i + 1] < 240 || data[i + 2] < 240) inked += 1;
    }
    return { share: inked / (data.length / 4), preview: canvas.toDataURL('image/png') };
  }, png.toString('base64'));
  writeFileSync(previewPath, Buffer.from(preview.split(',')[1], 'base64'));
  return share;
}
