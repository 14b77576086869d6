// Work that only matters while someone can see the page (polls that refresh what is on
// screen): it rests while the window is hidden in the tray or minimised, and catches up
// at once when the window shows again.

export function pageVisible(): boolean {
  return typeof document === 'undefined' || document.visibilityState !== 'hidden';
}

/** Calls `work` once the page is visible: at once when it already is. Returns a cancel. */
export function onceVisible(work: () => void): () => void {
  if (pageVisible()) {
    work();
    return () => {};
  }
  const onChange = () => {
    if (!pageVisible()) return;
    document.removeEventListener('visibilitychange', onChange);
    work();
  };
  document.addEventListener('visibilitychange', onChange);
  return () => document.removeEventListener('visibilitychange', onChange);
}

/**
 * Calls `tick` every `ms` while the page is visible, and at once when it shows again after
 * being hidden. Returns a stop.
 */
export function everyWhileVisible(tick: () => void, ms: number): () => void {
  let timer: ReturnType<typeof setInterval> | undefined;
  const start = () => {
    if (timer === undefined) timer = setInterval(tick, ms);
  };
  const pause = () => {
    clearInterval(timer);
    timer = undefined;
  };
  const onChange = () => {
    if (!pageVisible()) {
      pause();
    } else if (timer === undefined) {
      tick();
      start();
    }
  };
  if (pageVisible()) start();
  document.addEventListener('visibilitychange', onChange);
  return () => {
    pause();
    document.removeEventListener('visibilitychange', onChange);
  };
}
