// A one-page PDF holding a map's picture, the page exactly the picture's size.
import { jsPDF } from 'jspdf';
import { takeFromCanvas } from '../../../lib/files/canvas-pixels';
import { pdfImageSize } from '../model/capture-size';
import type { PngCapture } from './capture';

function loadImage(dataUrl: string): Promise<HTMLImageElement> {
  return new Promise((resolve, reject) => {
    const image = new Image();
    image.onload = () => resolve(image);
    image.onerror = () => reject(new Error('Unable to read the captured image'));
    image.src = dataUrl;
  });
}

/** The capture, shrunk to fit a PDF page's image limit when it is larger. */
export async function scaleForPdf(capture: PngCapture): Promise<PngCapture> {
  const size = pdfImageSize(capture);
  if (size.width === capture.width && size.height === capture.height) return capture;
  const canvas = document.createElement('canvas');
  canvas.width = size.width;
  canvas.height = size.height;
  const context = canvas.getContext('2d');
  if (!context) throw new Error('Unable to obtain canvas context');
  context.drawImage(await loadImage(capture.dataUrl), 0, 0, size.width, size.height);
  const dataUrl = await takeFromCanvas(canvas, (drawn) => drawn.toDataURL('image/png'));
  return { dataUrl, ...size };
}

/** The bytes of a PDF whose one page, measured in pixels, is the picture, titled `title`. */
export function pdfOfImage(image: PngCapture, title?: string): Uint8Array<ArrayBuffer> {
  const pdf = new jsPDF({
    unit: 'px',
    format: [image.width, image.height],
    orientation: image.width >= image.height ? 'landscape' : 'portrait',
    hotfixes: ['px_scaling'],
  });
  if (title) pdf.setDocumentProperties({ title });
  pdf.addImage(image.dataUrl, 'PNG', 0, 0, image.width, image.height, undefined, 'FAST');
  return new Uint8Array(pdf.output('arraybuffer'));
}
