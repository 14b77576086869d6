import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import autoRecordPopupHtml from '../../auto-record-popup.html?raw';
import indexHtml from '../../index.html?raw';
import notificationHtml from '../../notification.html?raw';
import overlayHtml from '../../overlay.html?raw';
import popupHtml from '../../popup.html?raw';
import { createFakeHost, installHost } from '../platform/fake-host';

// The real analytics client keeps timers that outlive the test's document; the pages
// only need analytics to be off.
vi.mock('../lib/analytics/posthog-client', () => ({
  initAnalyticsClient: () => null,
  analyticsClient: () => null,
}));

const parse = (html: string) => new DOMParser().parseFromString(html, 'text/html');

// Pages start countdowns and polls as they mount; timers that fired after the test's
// document is gone would throw there, so they stay fake and are dropped with the test.
beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'setInterval', 'clearInterval'] });
});

afterEach(() => {
  vi.useRealTimers();
  installHost(undefined);
  document.body.replaceChildren();
});

describe.each([
  { page: 'index', html: indexHtml, title: 'Tolvek', rootId: 'root' },
  {
    page: 'notification',
    html: notificationHtml,
    title: 'Record with Tolvek?',
    rootId: 'notification-root',
  },
  { page: 'popup', html: popupHtml, title: 'Tolvek', rootId: 'notification-root' },
  { page: 'overlay', html: overlayHtml, title: 'Tolvek Recording Overlay', rootId: 'overlay-root' },
  {
    page: 'auto-record-popup',
    html: autoRecordPopupHtml,
    title: 'Recording Started',
    rootId: 'popup-root',
  },
])('$page.html', ({ page, html, title, rootId }) => {
  it('loads its entry module and only scripts from files, which the CSP allows', () => {
    const doc = parse(html);
    expect(doc.title).toBe(title);
    const scripts = [...doc.scripts];
    expect(scripts.every((script) => script.src !== '' && script.text.trim() === '')).toBe(true);
    expect(scripts.filter((s) => s.type === 'module').map((s) => s.getAttribute('src'))).toEqual([
      `/src/pages/${page}/main.tsx`,
    ]);
  });

  it('mounts into its root element and then tells the host it is ready', async () => {
    const fake = createFakeHost();
    installHost(fake);
    document.body.innerHTML = parse(html).body.innerHTML;
    document.body.querySelectorAll('script').forEach((script) => script.remove());

    // Entry modules are matched by path, so a page and its module cannot drift apart.
    const load = import.meta.glob('./*/main.tsx')[`./${page}/main.tsx`];
    expect(load).toBeDefined();
    await load?.();

    expect(document.getElementById(rootId)).not.toBeNull();
    expect(fake.ready).toHaveBeenCalledOnce();
  });
});
