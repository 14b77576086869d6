// Pictures of a drawn map, taken from its off-screen copy.
import { toCanvas, toSvg } from 'html-to-image';
import { takeFromCanvas } from '../../../lib/files/canvas-pixels';
import { captureRatio, capturedSize } from '../model/capture-size';
import type { Size } from '../model/types';

export interface PngCapture {
  dataUrl: string;
  width: number;
  height: number;
}

const BACKGROUND = '#ffffff';
const SVG_PREFIX = 'data:image/svg+xml;charset=utf-8,';

export async function capturePng(
  element: HTMLElement,
  size: Size,
  ratio: number = captureRatio(size),
): Promise<PngCapture> {
  const canvas = await toCanvas(element, {
    pixelRatio: ratio,
    backgroundColor: BACKGROUND,
    width: size.width,
    height: size.height,
    style: { transform: 'none' },
  });
  const dataUrl = await takeFromCanvas(canvas, (drawn) => drawn.toDataURL('image/png'));
  return { dataUrl, ...capturedSize(size, ratio) };
}

/** The SVG document of the map. */
export async function captureSvg(element: HTMLElement, size: Size): Promise<string> {
  const dataUrl = await toSvg(element, {
    backgroundColor: BACKGROUND,
    width: size.width,
    height: size.height,
    style: { transform: 'none' },
  });
  return decodeURIComponent(dataUrl.slice(SVG_PREFIX.length));
}
