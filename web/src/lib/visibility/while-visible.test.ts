import { describe, expect, it, vi } from 'vitest';
import { fakePageVisibility } from '../../test/page-visibility';
import { everyWhileVisible, onceVisible } from './while-visible';

const show = fakePageVisibility();

describe('everyWhileVisible', () => {
  it('ticks while visible, rests while hidden, catches up once when shown, and stops', () => {
    const tick = vi.fn();
    const stop = everyWhileVisible(tick, 1_000);
    vi.advanceTimersByTime(3_000);
    expect(tick).toHaveBeenCalledTimes(3);

    show('hidden');
    vi.advanceTimersByTime(60_000);
    expect(tick).toHaveBeenCalledTimes(3);

    show('visible');
    expect(tick).toHaveBeenCalledTimes(4);
    // A second "visible" (focus changes report it again) starts no second timer.
    show('visible');
    vi.advanceTimersByTime(1_000);
    expect(tick).toHaveBeenCalledTimes(5);

    stop();
    show('hidden');
    show('visible');
    vi.advanceTimersByTime(10_000);
    expect(tick).toHaveBeenCalledTimes(5);
  });

  it('starts resting when the page is hidden from the start', () => {
    show('hidden');
    const tick = vi.fn();
    everyWhileVisible(tick, 1_000);
    vi.advanceTimersByTime(10_000);
    expect(tick).not.toHaveBeenCalled();
    show('visible');
    expect(tick).toHaveBeenCalledTimes(1);
  });
});

describe('onceVisible', () => {
  it('runs at once when visible, else once on showing, and not after a cancel', () => {
    const now = vi.fn();
    onceVisible(now);
    expect(now).toHaveBeenCalledTimes(1);

    show('hidden');
    const later = vi.fn();
    const cancelled = vi.fn();
    onceVisible(later);
    onceVisible(cancelled)();
    expect(later).not.toHaveBeenCalled();
    show('visible');
    show('hidden');
    show('visible');
    expect(later).toHaveBeenCalledTimes(1);
    expect(cancelled).not.toHaveBeenCalled();
  });
});
