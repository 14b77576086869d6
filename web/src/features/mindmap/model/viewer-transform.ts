// The pan and zoom of the map viewer: where the map's layer sits and how big it is drawn.
import { LAYOUT, VIEWER } from './constants';
import type { Box } from './layout';
import type { Size } from './types';

export interface Transform {
  x: number;
  y: number;
  scale: number;
}

export interface Point {
  x: number;
  y: number;
}

export const clampScale = (scale: number) =>
  Math.min(VIEWER.maxScale, Math.max(VIEWER.minScale, scale));

/** The smallest scale at which node labels are still readable, as a whole percentage. */
const READABLE_SCALE = Math.ceil((100 * VIEWER.readableTextSize) / LAYOUT.nodeFontSize) / 100;

/**
 * The transform that shows `box` in the container: snug and centred when fitting to view,
 * else with more room around it, its centre moved by `offset` from the container's.
 * A map whose labels would come out too small to read that way is shown by its `drawn`
 * area instead: fitted to the width, at most at its natural size and never below readable
 * text, from its top when it is taller than the view; the rest is a pan away.
 */
export function fitTransform(
  box: Box,
  container: Size,
  fitToView: boolean,
  offset: Point = { x: -60, y: -0.1 * container.height },
  drawn: Box = box,
): Transform {
  const padding = fitToView ? 20 : 80;
  const scale = fitScale(box, container, fitToView);
  const centre = fitToView
    ? { x: container.width / 2, y: container.height / 2 }
    : { x: container.width / 2 + offset.x, y: container.height / 2 + offset.y };
  if (scale < READABLE_SCALE) return readableTransform(drawn, container, padding, centre);
  return centredOn(box, centre, scale);
}

/** The scale at which `box` fits the container whole. */
function fitScale(box: Box, container: Size, fitToView: boolean): number {
  const padding = fitToView ? 20 : 80;
  const k = Math.min(
    (container.width - 2 * padding) / box.width,
    (container.height - 2 * padding) / box.height,
  );
  // Fitting to view zooms in a little past the padded fit, but never so far that the box
  // (whose margins hold the nodes' edges) is cut by the container.
  const whole = Math.min(container.width / box.width, container.height / box.height);
  return Math.max(
    VIEWER.minScale,
    fitToView ? Math.min(1.5, k * 1.2, whole) : Math.min(VIEWER.maxScale, k),
  );
}

/** The transform that puts `box`'s centre at `centre`, drawn at `scale`. */
const centredOn = (box: Box, centre: Point, scale: number): Transform => ({
  scale,
  x: centre.x - scale * (box.left + box.width / 2),
  y: centre.y - scale * (box.top + box.height / 2),
});

/**
 * How the compact view opens a map, inside the view less the strip of `reservedBottom`
 * pixels where its own button sits: all that is drawn when its labels are readable that
 * way; else the root and first level (`head`), as large as they fit up to their natural
 * size, the rest a pan or the full-screen view away.
 */
export function openingTransform(
  map: { box: Box; drawn?: Box; head?: Box },
  container: Size,
  reservedBottom = 0,
): Transform {
  const area = { width: container.width, height: Math.max(1, container.height - reservedBottom) };
  const centre = { x: area.width / 2, y: area.height / 2 };
  const whole = map.drawn ?? map.box;
  const wholeScale = fitScale(whole, area, true);
  if (wholeScale >= READABLE_SCALE) return centredOn(whole, centre, wholeScale);
  const head = map.head;
  if (!head) return fitTransform(map.box, area, true, undefined, map.drawn);
  const padding = 20;
  const scale = Math.max(
    VIEWER.minScale,
    Math.min(1, (area.width - 2 * padding) / head.width, (area.height - 2 * padding) / head.height),
  );
  return centredOn(head, centre, scale);
}

function readableTransform(drawn: Box, container: Size, padding: number, centre: Point) {
  const room = { width: container.width - 2 * padding, height: container.height - 2 * padding };
  const scale = Math.max(READABLE_SCALE, Math.min(1, room.width / drawn.width));
  // A side that fits is centred; a longer one starts where reading does, at the root on the
  // left and at the top.
  const place = (start: number, length: number, space: number, middle: number) =>
    scale * length <= space + 0.5 ? middle - scale * (start + length / 2) : padding - scale * start;
  return {
    scale,
    x: place(drawn.left, drawn.width, room.width, centre.x),
    y: place(drawn.top, drawn.height, room.height, centre.y),
  };
}

/** How far a plain wheel turn moves the map; tiny deltas (touchpad noise) move nothing. */
export function wheelPan(deltaX: number, deltaY: number): Point {
  const along = (delta: number) => (Math.abs(delta) < 1.5 ? 0 : -0.45 * delta);
  return { x: along(deltaX), y: along(deltaY) };
}

/** The transform at `scale`, keeping the map point under `anchor` where it is. */
export function zoomAround(transform: Transform, scale: number, anchor: Point): Transform {
  const next = clampScale(scale);
  const ratio = next / transform.scale;
  return {
    scale: next,
    x: anchor.x - (anchor.x - transform.x) * ratio,
    y: anchor.y - (anchor.y - transform.y) * ratio,
  };
}

/** Ctrl or Cmd with the wheel: 0.01 of scale per unit of delta, around the pointer. */
export const wheelZoom = (transform: Transform, deltaY: number, pointer: Point) =>
  zoomAround(transform, transform.scale - 0.01 * deltaY, pointer);

const ZOOM_STEP = 0.2;
const round2 = (value: number) => Math.round(value * 100) / 100;

export const zoomIn = (level: number) => Math.min(VIEWER.maxScale, round2(level + ZOOM_STEP));
export const zoomOut = (level: number) => Math.max(VIEWER.minScale, round2(level - ZOOM_STEP));
export const zoomPercent = (level: number) => `${Math.round(level * 100)}%`;

/** A change of the container's size that is worth fitting the map again for. */
export const sizeChangedEnough = (before: Size | undefined, after: Size) =>
  !before ||
  Math.abs(before.width - after.width) > 50 ||
  Math.abs(before.height - after.height) > 50;
