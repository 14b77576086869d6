import { useEffect, useState } from 'react';

/**
 * Keeps an element mounted long enough to animate: `shown` turns on two animation
 * frames after it is added (so the transition runs), and it is removed `exitMs` after
 * it is hidden.
 */
export function usePresence(
  visible: boolean,
  exitMs: number,
): { rendered: boolean; shown: boolean } {
  const [rendered, setRendered] = useState(visible);
  const [shown, setShown] = useState(false);

  if (visible && !rendered) setRendered(true);

  useEffect(() => {
    if (visible) {
      let second = 0;
      const first = requestAnimationFrame(() => {
        second = requestAnimationFrame(() => setShown(true));
      });
      return () => {
        cancelAnimationFrame(first);
        cancelAnimationFrame(second);
      };
    }
    // Never shown: nothing to animate away, and no timer left behind.
    if (!rendered) return;
    const hide = requestAnimationFrame(() => setShown(false));
    const timer = setTimeout(() => setRendered(false), exitMs);
    return () => {
      cancelAnimationFrame(hide);
      clearTimeout(timer);
    };
  }, [visible, exitMs, rendered]);

  return { rendered, shown };
}
