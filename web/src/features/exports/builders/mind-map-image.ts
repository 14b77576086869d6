// Re-encodings of a captured mind-map image: JPEG on white, and a copy no larger than the
// PDF's limit.
import type { MindMapImage } from '../pdf/documents';

export const PDF_IMAGE_LIMIT = 4000;

function loadImage(png: Uint8Array): Promise<HTMLImageElement> {
  return new Promise((resolve, reject) => {
    const url = URL.createObjectURL(new Blob([png.slice()], { type: 'image/png' }));
    const image = new Image();
    image.onload = () => {
      URL.revokeObjectURL(url);
      resolve(image);
    };
    image.onerror = () => {
      URL.revokeObjectURL(url);
      reject(new Error('Failed to load image for JPG conversion'));
    };
    image.src = url;
  });
}

async function redraw(
  image: MindMapImage,
  width: number,
  height: number,
  type: 'image/png' | 'image/jpeg',
): Promise<Uint8Array> {
  const loaded = await loadImage(image.png);
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext('2d');
  if (!context) throw new Error('Canvas context unavailable');
  context.fillStyle = '#ffffff';
  context.fillRect(0, 0, width, height);
  context.drawImage(loaded, 0, 0, width, height);
  const blob = await new Promise<Blob | null>((resolve) => canvas.toBlob(resolve, type, 0.92));
  if (!blob) throw new Error('Canvas context unavailable');
  return new Uint8Array(await blob.arrayBuffer());
}

export function mindMapAsJpeg(image: MindMapImage): Promise<Uint8Array> {
  return redraw(image, image.width, image.height, 'image/jpeg');
}

/** The image with its longer side at most the PDF limit. */
export async function mindMapForPdf(image: MindMapImage): Promise<MindMapImage> {
  const longer = Math.max(image.width, image.height);
  if (longer <= PDF_IMAGE_LIMIT) return image;
  const scale = PDF_IMAGE_LIMIT / longer;
  const width = Math.round(image.width * scale);
  const height = Math.round(image.height * scale);
  return { png: await redraw(image, width, height, 'image/png'), width, height };
}
