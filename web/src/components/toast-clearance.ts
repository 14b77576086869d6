// Toasts and the cards that share their corner: while such a card shows, the toasts stand
// above it, so that neither covers the other.
import { useLayoutEffect, type RefObject } from 'react';

/** The toasts' distance from the window's edges when nothing shares their corner. */
export const TOAST_OFFSET = 24;
const CLEARANCE = '--toast-clearance';
const GAP = 12;

/** The toasts' distance from the bottom edge. */
export const toastBottomOffset = `var(${CLEARANCE}, ${TOAST_OFFSET}px)`;

/** While `shownAs` is set, the toasts stand above the element (measured as it changes). */
export function useToastClearance(ref: RefObject<HTMLElement | null>, shownAs: string | null) {
  useLayoutEffect(() => {
    const element = ref.current;
    if (shownAs === null || !element) return;
    const root = document.documentElement;
    const lift = () => {
      // Its height and its distance from the bottom, without the slide of its entrance.
      const bottom = parseFloat(getComputedStyle(element).bottom) || 0;
      const clearance = Math.max(TOAST_OFFSET, bottom + element.offsetHeight + GAP);
      root.style.setProperty(CLEARANCE, `${clearance}px`);
    };
    lift();
    const observer = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(lift);
    observer?.observe(element);
    return () => {
      observer?.disconnect();
      root.style.removeProperty(CLEARANCE);
    };
  }, [ref, shownAs]);
}
