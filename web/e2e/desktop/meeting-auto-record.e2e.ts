// A meeting recorded by itself, through the real app and the stand-in: with automatic
// recording on, a Meet tab in the browser starts a recording, and closing the tab ends the
// meeting, which saves the recording and sends it to the service. Screenshots go to
// TOLVEK_SCREENSHOT_DIR (a temporary folder by default).
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { expect, it } from 'vitest';
import { waitFor } from './desktop-app.ts';
import { ChromiumBrowser } from './support/chromium-browser.ts';
import {
  inPage,
  isRecording,
  MEET_ADDRESS,
  meetingSuite,
  pageScreenshot,
  shots,
  startMeetingApp,
} from './support/meeting-desktop.ts';
import { shownWindowSized } from './support/x-screen.ts';

const suite = meetingSuite();

it('records a meeting by itself and saves it to the service when the meeting ends', async () => {
  const app = (suite.app = await startMeetingApp(suite.pulse, {
    'tolvek-meeting-auto-record-enabled': 'true',
  }));
  const browser = (suite.browser = await ChromiumBrowser.open(MEET_ADDRESS, 'meet.google.com'));

  await waitFor('the recording', async () => ((await isRecording(app)) ? true : undefined), 30_000);
  const pid = await waitFor('the app process', () => Promise.resolve(app.appPid()));
  await waitFor('the auto-record popup', () => Promise.resolve(shownWindowSized(pid, 378, 80)));
  await new Promise((resolve) => setTimeout(resolve, 1_500));
  writeFileSync(
    join(shots, 'desktop-meeting-auto-popup.png'),
    await pageScreenshot(app, '/auto-record-popup.html'),
  );
  // Some seconds of the meeting, then it ends.
  await new Promise((resolve) => setTimeout(resolve, 3_000));
  await browser.closeTab(MEET_ADDRESS);

  await waitFor(
    'the recording to stop',
    async () => ((await isRecording(app)) ? undefined : true),
    30_000,
  );
  await waitFor('the toast', () =>
    inPage<boolean>(
      app,
      'return document.body.innerText.includes(arguments[0])',
      'Meeting ended - recording saved',
    ).then((shown) => shown || undefined),
  );
  writeFileSync(join(shots, 'desktop-meeting-auto-saved.png'), await app.session.screenshot());
  const puts = await waitFor(
    'the upload at the stand-in',
    async () => {
      const seen = await suite.served.standin.control.requests({
        method: 'PUT',
        prefix: '/storage/',
      });
      return seen.length > 0 ? seen : undefined;
    },
    60_000,
  );
  expect(puts).toHaveLength(1);
}, 180_000);
