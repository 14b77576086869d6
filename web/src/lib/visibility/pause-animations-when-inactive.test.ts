import { afterEach, expect, it, vi } from 'vitest';
import { INACTIVE_ATTRIBUTE, pauseAnimationsWhenInactive } from './pause-animations-when-inactive';

afterEach(() => vi.restoreAllMocks());

it('marks the page inactive while its window has no focus, and stops when asked', () => {
  let focused = true;
  vi.spyOn(document, 'hasFocus').mockImplementation(() => focused);
  const root = document.documentElement;
  const stop = pauseAnimationsWhenInactive(root);
  expect(root.hasAttribute(INACTIVE_ATTRIBUTE)).toBe(false);

  focused = false;
  window.dispatchEvent(new Event('blur'));
  expect(root.hasAttribute(INACTIVE_ATTRIBUTE)).toBe(true);
  focused = true;
  window.dispatchEvent(new Event('focus'));
  expect(root.hasAttribute(INACTIVE_ATTRIBUTE)).toBe(false);

  stop();
  focused = false;
  window.dispatchEvent(new Event('blur'));
  expect(root.hasAttribute(INACTIVE_ATTRIBUTE)).toBe(false);
});
