// How big a capture of a drawn map may be. Web views refuse canvases past 16,384 px on a
// side or about 268 million pixels in all (the capture then comes out blank), so large
// maps are captured at a lower pixel ratio.
import type { Size } from './types';

export const PNG_PIXEL_RATIO = 4;
export const MAX_CANVAS_SIDE = 16_384;
export const MAX_CANVAS_AREA = 268_000_000;
export const PDF_MAX_IMAGE_SIDE = 5_400;

/** The largest ratio up to `wanted` whose canvas stays within the limits. */
export function captureRatio(size: Size, wanted: number = PNG_PIXEL_RATIO): number {
  const limit = Math.min(
    wanted,
    MAX_CANVAS_SIDE / size.width,
    MAX_CANVAS_SIDE / size.height,
    Math.sqrt(MAX_CANVAS_AREA / (size.width * size.height)),
  );
  // A little under the limit, so that rounding can never push a side past it.
  return limit === wanted ? wanted : Math.floor(limit * 1000) / 1000;
}

/** The pixel size of a capture of `size` at `ratio`, as the canvas will hold it. */
export const capturedSize = (size: Size, ratio: number): Size => ({
  width: Math.floor(size.width * ratio),
  height: Math.floor(size.height * ratio),
});

/** The image size a PDF page gets: the capture shrunk so its longest side is at most 5,400 px. */
export function pdfImageSize(capture: Size): Size {
  const longest = Math.max(capture.width, capture.height);
  if (longest <= PDF_MAX_IMAGE_SIDE) return capture;
  const factor = PDF_MAX_IMAGE_SIDE / longest;
  return {
    width: Math.max(1, Math.round(capture.width * factor)),
    height: Math.max(1, Math.round(capture.height * factor)),
  };
}
