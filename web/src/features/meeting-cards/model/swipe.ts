// The arithmetic of swiping a card away to the right. Pulls to the left resist and never
// dismiss; a card dragged past its threshold flies out.
export const DRAG_SLOP_PX = 6;
export const LEFT_RESISTANCE = 0.15;
export const FALLBACK_CARD_WIDTH = 320;
export const FLY_OUT_EXTRA_PX = 80;
export const SETTLE_MS = 150;
export const WHEEL_SETTLE_MS = 100;
export const MOTION = 'cubic-bezier(0.4, 0, 0.2, 1)';

/** The card's offset for a pointer that moved `dx` pixels since it was pressed. */
export function dragOffset(dx: number): number {
  return dx >= 0 ? dx : dx * LEFT_RESISTANCE;
}

export function swipeThreshold(cardWidth: number | undefined): number {
  return Math.min(140, 0.35 * (cardWidth || FALLBACK_CARD_WIDTH));
}

/** Where a released card goes: out past the threshold, else back in place. */
export function releaseTarget(offset: number, cardWidth: number | undefined): 'out' | 'back' {
  return offset > swipeThreshold(cardWidth) ? 'out' : 'back';
}

export function flyOutOffset(cardWidth: number | undefined): number {
  return (cardWidth || FALLBACK_CARD_WIDTH) + FLY_OUT_EXTRA_PX;
}

/** Whether a wheel event is a horizontal swipe (a trackpad's sideways scroll). */
export function isSidewaysWheel(deltaX: number, deltaY: number): boolean {
  return Math.abs(deltaX) >= 1 && Math.abs(deltaX) >= Math.abs(deltaY);
}

export function wheelOffset(offset: number, deltaX: number, cardWidth: number | undefined): number {
  const max = flyOutOffset(cardWidth);
  return Math.min(max, Math.max(-20, offset - deltaX));
}

export function cardOpacity(offset: number): number {
  return offset > 0 ? Math.max(0.4, 1 - offset / FALLBACK_CARD_WIDTH) : 1;
}
