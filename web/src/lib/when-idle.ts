// Work that can wait until the page has nothing better to do: after the first screens
// are painted, not while they are being built.

/** The longest the work waits for an idle moment. */
export const IDLE_TIMEOUT_MS = 2_000;

/** Runs `work` once the page is idle (at the latest after IDLE_TIMEOUT_MS); the returned function cancels it. */
export function whenIdle(work: () => void): () => void {
  if (typeof requestIdleCallback === 'function') {
    const handle = requestIdleCallback(() => work(), { timeout: IDLE_TIMEOUT_MS });
    return () => cancelIdleCallback(handle);
  }
  // Without idle callbacks: after the next frames have had their turn.
  const handle = setTimeout(work, IDLE_TIMEOUT_MS / 4);
  return () => clearTimeout(handle);
}

/** The longest work waits for the page's first paint (a window shown only later, say). */
export const FIRST_PAINT_TIMEOUT_MS = 5_000;

/**
 * Runs `work` when the page is idle after it has painted its first content, so that the
 * work never competes with the first screen; where paints cannot be observed, when idle.
 */
export function whenPaintedAndIdle(work: () => void): void {
  const observable =
    typeof PerformanceObserver === 'function' &&
    PerformanceObserver.supportedEntryTypes?.includes('paint');
  if (!observable) {
    whenIdle(work);
    return;
  }
  let started = false;
  const observer = new PerformanceObserver((entries) => {
    if (entries.getEntriesByName('first-contentful-paint').length > 0) start();
  });
  const timer = setTimeout(start, FIRST_PAINT_TIMEOUT_MS);
  function start() {
    if (started) return;
    started = true;
    observer.disconnect();
    clearTimeout(timer);
    whenIdle(work);
  }
  observer.observe({ type: 'paint', buffered: true });
}
