// Test support: the page's visibility as the test sets it, on fake timers, for code that
// rests while the window is hidden. Call once at the top of a test file.
import { afterEach, beforeEach, vi } from 'vitest';

/** Gives `show`, which sets the visibility and tells the page it changed. */
export function fakePageVisibility(): (next: DocumentVisibilityState) => void {
  let state: DocumentVisibilityState = 'visible';
  beforeEach(() => {
    vi.useFakeTimers();
    state = 'visible';
    vi.spyOn(document, 'visibilityState', 'get').mockImplementation(() => state);
  });
  afterEach(() => {
    vi.useRealTimers();
    vi.restoreAllMocks();
  });
  return (next) => {
    state = next;
    document.dispatchEvent(new Event('visibilitychange'));
  };
}
