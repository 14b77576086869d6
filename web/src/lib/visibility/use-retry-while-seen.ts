// A call that failed is tried again by itself while someone can see the page: after
// RETRY_FIRST_MS, then after twice as long each time up to RETRY_LONGEST_MS, the next wait
// timed from the end of the last try. Hidden, it rests, and it tries at once when the
// window shows again. A service that comes back is noticed without a click.
import { useEffect, useRef } from 'react';
import { onceVisible } from './while-visible';

export const RETRY_FIRST_MS = 5_000;
export const RETRY_LONGEST_MS = 60_000;

export function useRetryWhileSeen(failing: boolean, retry: () => unknown): void {
  const latest = useRef(retry);
  useEffect(() => {
    latest.current = retry;
  });
  useEffect(() => {
    if (!failing) return;
    let live = true;
    let wait = RETRY_FIRST_MS;
    let timer: ReturnType<typeof setTimeout> | undefined;
    let cancelVisible = () => {};
    const schedule = () => {
      timer = setTimeout(() => {
        cancelVisible = onceVisible(() => {
          wait = Math.min(wait * 2, RETRY_LONGEST_MS);
          void Promise.resolve()
            .then(() => latest.current())
            .catch(() => undefined)
            .finally(() => {
              if (live) schedule();
            });
        });
      }, wait);
    };
    schedule();
    return () => {
      live = false;
      clearTimeout(timer);
      cancelVisible();
    };
  }, [failing]);
}
