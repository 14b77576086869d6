// The analytics library as the interface sets it up: it must not watch the page's scrolling,
// where its reads of the scroll position force a layout in every frame of a scroll.
import { afterEach, expect, it, vi } from 'vitest';

afterEach(() => {
  vi.resetModules();
  vi.doUnmock('../config');
  vi.doUnmock('../when-idle');
  vi.restoreAllMocks();
});

it('leaves scrolling unobserved once the library is loaded', async () => {
  vi.doMock('../config', () => ({
    config: { analytics: { key: 'phc_test', host: 'http://127.0.0.1:9' } },
  }));
  vi.doMock('../when-idle', () => ({ whenPaintedAndIdle: (work: () => void) => work() }));
  vi.spyOn(console, 'log').mockImplementation(() => {});
  vi.spyOn(globalThis, 'fetch').mockRejectedValue(new Error('offline'));
  const listened: string[] = [];
  const add = window.addEventListener.bind(window);
  vi.spyOn(window, 'addEventListener').mockImplementation((type, ...rest) => {
    listened.push(type);
    add(type, ...rest);
  });

  const { initAnalyticsClient } = await import('./posthog-client');
  const client = initAnalyticsClient()!;
  client.capture('probe');
  await vi.waitFor(() => expect(listened).toContain('pagehide'));

  expect(listened).not.toContain('scroll');
  expect(listened).not.toContain('scrollend');
});
