// A captured mind-map image re-encoded as JPEG on white.
import { takeFromCanvas } from '../../../lib/files/canvas-pixels';
import type { MindMapImage } from '../pdf/documents';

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
  const blob = await takeFromCanvas(
    canvas,
    (drawn) => new Promise<Blob | null>((resolve) => drawn.toBlob(resolve, type, 0.92)),
  );
  if (!blob) throw new Error('Canvas context unavailable');
  return new Uint8Array(await blob.arrayBuffer());
}

export function mindMapAsJpeg(image: MindMapImage): Promise<Uint8Array> {
  return redraw(image, image.width, image.height, 'image/jpeg');
}
