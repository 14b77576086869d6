// How soon a meeting in a browser tab is noticed: the real app with its detector polling,
// Debian's Chromium with a private profile, and five Meet tabs opened and closed one after
// another in the running browser. Printed: the time from opening a tab to the app's
// "meeting-detected" (targets: median 3 s, worst 5 s) and from closing it to
// "meeting-ended" (target: the 5 s grace time plus one 2 s poll).
import { expect, it } from 'vitest';
import { DesktopApp, waitFor } from '../e2e/desktop/desktop-app.ts';
import { ChromiumBrowser } from '../e2e/desktop/support/chromium-browser.ts';
import { median } from './median.ts';
import { recordTarget } from './targets.ts';

const ROUNDS = 5;
const DETECTED_MEDIAN_S = 3;
const DETECTED_WORST_S = 5;
const ENDED_WORST_S = 7;

type Seen = { name: string; url: string | null; at: number }[];

async function seenEvents(app: DesktopApp): Promise<Seen> {
  return app.session.execute<Seen>('return window.__meetings');
}

it('prints how soon a Meet tab is noticed and its end reported', async () => {
  const app = await DesktopApp.start();
  let browser: ChromiumBrowser | undefined;
  try {
    await app.session.executeAsync(
      `const done = arguments[arguments.length - 1];
       window.__meetings = [];
       const keep = (name) => (payload) =>
         window.__meetings.push({ name, url: payload ? payload.url : null, at: Date.now() });
       Promise.all([
         window.__TOLVEK__.listen('meeting-detected', keep('meeting-detected')),
         window.__TOLVEK__.listen('meeting-ended', keep('meeting-ended')),
       ]).then(() => { window.__TOLVEK__.ready(); done(true); });`,
    );
    expect(await app.invoke('start_meeting_detection')).toEqual({ ok: true, value: null });
    // Meet's start page is no meeting: the browser runs, with nothing to find yet.
    browser = await ChromiumBrowser.open('https://meet.google.com/', 'meet.google.com');
    const detected: number[] = [];
    const ended: number[] = [];
    for (let round = 0; round < ROUNDS; round++) {
      const url = `https://meet.google.com/abc-defg-hi${'abcdefghij'[round]}`;
      const opened = Date.now();
      await browser.openTab(url);
      const found = await waitFor('meeting-detected', async () => {
        const seen = await seenEvents(app);
        return seen.find((event) => event.name === 'meeting-detected' && event.url === url);
      });
      detected.push((found.at - opened) / 1000);
      await waitFor('the tab', async () =>
        (await browser!.pages()).some((page) => page.url === url) ? true : undefined,
      );
      const closing = Date.now();
      await browser.closeTab(url);
      const end = await waitFor('meeting-ended', async () => {
        const seen = await seenEvents(app);
        return seen.find((event) => event.name === 'meeting-ended' && event.at >= closing);
      });
      ended.push((end.at - closing) / 1000);
    }
    const list = (values: number[]) => values.map((value) => value.toFixed(2)).join(', ') + ' s';
    console.log(`meeting detection, browser tab opened -> detected: ${list(detected)}`);
    console.log(`meeting detection, browser tab closed -> ended: ${list(ended)}`);
    recordTarget({
      name: 'Meet tab noticed, median (s)',
      ratio: median(detected),
      target: DETECTED_MEDIAN_S,
      atMost: true,
      from: `${ROUNDS} tabs: ${list(detected)}`,
    });
    recordTarget({
      name: 'Meet tab noticed, worst (s)',
      ratio: Math.max(...detected),
      target: DETECTED_WORST_S,
      atMost: true,
      from: `${ROUNDS} tabs`,
    });
    recordTarget({
      name: 'closed Meet tab ended, worst (s)',
      ratio: Math.max(...ended),
      target: ENDED_WORST_S,
      atMost: true,
      from: `5 s grace + one 2 s poll; ${list(ended)}`,
    });
  } finally {
    await browser?.close();
    await app.stop();
  }
});
