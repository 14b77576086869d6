import { useLayoutEffect, useState, type RefObject } from 'react';

const LIST_MAX_WIDTH = 680;
const GAP = 16;
const PANEL_MIN_WIDTH = 320;

/** True when a side panel fits beside the list: what is left of the container is 320 px or more. */
export function isWideEnough(containerWidth: number): boolean {
  return containerWidth - Math.min(containerWidth, LIST_MAX_WIDTH) - GAP >= PANEL_MIN_WIDTH;
}

export function useWideLayout(container: RefObject<HTMLElement | null>): boolean {
  const [wide, setWide] = useState(false);
  useLayoutEffect(() => {
    const element = container.current;
    if (!element) return;
    const measure = () => setWide(isWideEnough(element.getBoundingClientRect().width));
    measure();
    // Without an observer (older engines, test DOMs) the window's size is the next best signal.
    if (typeof ResizeObserver === 'undefined') {
      window.addEventListener('resize', measure);
      return () => window.removeEventListener('resize', measure);
    }
    const observer = new ResizeObserver(measure);
    observer.observe(element);
    return () => observer.disconnect();
  }, [container]);
  return wide;
}
