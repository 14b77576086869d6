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
