// Whether the pointer is over the overlay's controls. The overlay lets clicks through
// everywhere else, so it follows the pointer the host reports and switches only on change.

export interface Point {
  x: number;
  y: number;
}

/** The window's top-left corner in logical pixels, and the scale it was read at. */
export interface WindowPlacement extends Point {
  scale: number;
}

export interface Box {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

function contains(box: Box, point: Point): boolean {
  return point.x >= box.left && point.x <= box.right && point.y >= box.top && point.y <= box.bottom;
}

/**
 * Whether a global pointer position falls on an interactive area: the bar, or the panel
 * while it is open. Without a known window position nothing is interactive.
 */
export function isOverControls(
  pointer: Point,
  placement: WindowPlacement | null,
  bar: Box | null,
  panel: Box | null,
): boolean {
  if (!placement) return false;
  const local = { x: pointer.x - placement.x, y: pointer.y - placement.y };
  return (bar !== null && contains(bar, local)) || (panel !== null && contains(panel, local));
}

/** Remembers the last answer; `next` says whether click-through must change. */
export class ClickThroughSwitch {
  private interactive = false;

  /** 'enter' or 'leave' when the pointer crossed into or out of the controls, else null. */
  next(overControls: boolean): 'enter' | 'leave' | null {
    if (overControls === this.interactive) return null;
    this.interactive = overControls;
    return overControls ? 'enter' : 'leave';
  }
}
