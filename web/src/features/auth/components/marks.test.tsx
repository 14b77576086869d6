import { act, render } from '@testing-library/react';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { RecordingPill } from './marks';

let focused = true;
let visibility: DocumentVisibilityState = 'visible';

beforeEach(() => {
  vi.useFakeTimers();
  focused = true;
  visibility = 'visible';
  vi.spyOn(document, 'hasFocus').mockImplementation(() => focused);
  vi.spyOn(document, 'visibilityState', 'get').mockImplementation(() => visibility);
});

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const dotColour = (container: HTMLElement) =>
  container.querySelector('[data-testid="recording-dot"]')?.getAttribute('data-dim');

// The pill's dot blinks on a timer of its own, once a second: a running CSS animation keeps
// the web view drawing frames at the screen's rate even when it changes once a second.
it('blinks the recording dot once a second while the window is seen and focused, and rests otherwise', () => {
  const { container } = render(<RecordingPill />);
  expect(container.querySelector('[class*="animate-"]')).toBeNull();
  expect(dotColour(container)).toBe('false');
  act(() => {
    vi.advanceTimersByTime(1_000);
  });
  expect(dotColour(container)).toBe('true');
  act(() => {
    vi.advanceTimersByTime(1_000);
  });
  expect(dotColour(container)).toBe('false');
  act(() => {
    vi.advanceTimersByTime(1_000);
  });
  expect(dotColour(container)).toBe('true');

  // Unfocused: bright and still.
  focused = false;
  act(() => {
    window.dispatchEvent(new Event('blur'));
  });
  expect(dotColour(container)).toBe('false');
  act(() => {
    vi.advanceTimersByTime(5_000);
  });
  expect(dotColour(container)).toBe('false');
  expect(vi.getTimerCount()).toBe(0);

  focused = true;
  act(() => {
    window.dispatchEvent(new Event('focus'));
  });
  act(() => {
    vi.advanceTimersByTime(1_000);
  });
  expect(dotColour(container)).toBe('true');

  // Hidden in the tray: no timer runs.
  visibility = 'hidden';
  act(() => {
    document.dispatchEvent(new Event('visibilitychange'));
  });
  expect(vi.getTimerCount()).toBe(0);
});
