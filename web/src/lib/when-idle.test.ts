import { afterEach, describe, expect, it, vi } from 'vitest';
import { FIRST_PAINT_TIMEOUT_MS, IDLE_TIMEOUT_MS, whenPaintedAndIdle } from './when-idle';

/** A paint observer the test reports to, as WebKit's would. */
function stubPaintObserver() {
  const observers: Array<(names: string[]) => void> = [];
  type Callback = (list: { getEntriesByName(name: string): unknown[] }) => void;
  class FakeObserver {
    static supportedEntryTypes = ['paint'];
    private live = true;
    private readonly callback: Callback;
    constructor(callback: Callback) {
      this.callback = callback;
    }
    observe() {
      observers.push((names) => {
        if (!this.live) return;
        this.callback({ getEntriesByName: (wanted) => names.filter((name) => name === wanted) });
      });
    }
    disconnect() {
      this.live = false;
    }
  }
  vi.stubGlobal('PerformanceObserver', FakeObserver);
  return { paint: (...names: string[]) => observers.forEach((report) => report(names)) };
}

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe('whenPaintedAndIdle', () => {
  it('waits for the first contentful paint, then for an idle moment, and runs once', () => {
    vi.useFakeTimers();
    const { paint } = stubPaintObserver();
    const work = vi.fn();
    whenPaintedAndIdle(work);

    paint('first-paint');
    vi.advanceTimersByTime(IDLE_TIMEOUT_MS);
    expect(work).not.toHaveBeenCalled();

    paint('first-contentful-paint');
    expect(work).not.toHaveBeenCalled();
    vi.advanceTimersByTime(IDLE_TIMEOUT_MS + FIRST_PAINT_TIMEOUT_MS);
    paint('first-contentful-paint');
    vi.advanceTimersByTime(IDLE_TIMEOUT_MS);
    expect(work).toHaveBeenCalledTimes(1);
  });

  it('goes ahead without a paint when the window paints nothing for long', () => {
    vi.useFakeTimers();
    stubPaintObserver();
    const work = vi.fn();
    whenPaintedAndIdle(work);
    vi.advanceTimersByTime(FIRST_PAINT_TIMEOUT_MS - 1);
    expect(work).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1 + IDLE_TIMEOUT_MS);
    expect(work).toHaveBeenCalledTimes(1);
  });
});
