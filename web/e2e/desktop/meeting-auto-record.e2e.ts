// A meeting recorded by itself, through the real app and the stand-in: with automatic
// recording on, a Meet tab in the browser starts a recording; the user opens Tolvek from
// the popup and works in it for a while, which must not end the meeting; closing the tab
// ends it, which saves one whole recording and sends it to the service. Screenshots go to
// TOLVEK_SCREENSHOT_DIR (a temporary folder by default).
import { readFileSync, writeFileSync } from 'node:fs';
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
  recordingStopped,
  shots,
  startMeetingApp,
  uploadsAtStandin,
} from './support/meeting-desktop.ts';
import { onWindowShowing } from './support/page-script.ts';
import { localRecordingsFolder, readWav, savedWavFiles } from './support/recording-app.ts';
import { shownWindowSized } from './support/x-screen.ts';

const WORK_IN_TOLVEK_MS = 10_000;

const suite = meetingSuite();

it('records a meeting by itself and saves it to the service when the meeting ends', async () => {
  const app = (suite.app = await startMeetingApp(suite.pulse, {
    'tolvek-meeting-auto-record-enabled': 'true',
  }));
  const browser = (suite.browser = await ChromiumBrowser.open(MEET_ADDRESS, 'meet.google.com'));

  await waitFor('the recording', async () => ((await isRecording(app)) ? true : undefined), 30_000);
  const started = Date.now();
  const pid = await waitFor('the app process', () => Promise.resolve(app.appPid()));
  await waitFor('the auto-record popup', () => Promise.resolve(shownWindowSized(pid, 378, 80)));
  await new Promise((resolve) => setTimeout(resolve, 1_500));
  writeFileSync(
    join(shots, 'desktop-meeting-auto-popup.png'),
    await pageScreenshot(app, '/auto-record-popup.html'),
  );
  // "Open Tolvek" brings Tolvek to the front, where the user works for a while: the
  // meeting goes on in its tab, so the recording goes on too.
  await onWindowShowing(app.session, '/auto-record-popup.html', () =>
    inPage(
      app,
      `[...document.querySelectorAll('button')].find((b) => b.textContent.trim() === 'Open Tolvek').click();`,
    ),
  );
  const workUntil = Date.now() + WORK_IN_TOLVEK_MS;
  for (const route of ['#/app/tasks', '#/app/settings', '#/app']) {
    await inPage(app, 'location.hash = arguments[0];', route);
    await new Promise((resolve) => setTimeout(resolve, WORK_IN_TOLVEK_MS / 3));
  }
  while (Date.now() < workUntil) await new Promise((resolve) => setTimeout(resolve, 200));
  expect(await isRecording(app)).toBe(true);
  writeFileSync(join(shots, 'desktop-meeting-auto-working.png'), await app.session.screenshot());
  await browser.closeTab(MEET_ADDRESS);
  const closed = Date.now();

  await recordingStopped(app);
  await waitFor('the toast', () =>
    inPage<boolean>(
      app,
      'return document.body.innerText.includes(arguments[0])',
      'Meeting ended - recording saved',
    ).then((shown) => shown || undefined),
  );
  writeFileSync(join(shots, 'desktop-meeting-auto-saved.png'), await app.session.screenshot());
  expect(await uploadsAtStandin(suite)).toHaveLength(1);

  // One whole recording: from the start to the end of the meeting, which is the grace
  // time (and a poll or two) after the tab closed; never two pieces.
  const folder = localRecordingsFolder(join(app.home, 'data'));
  const saved = savedWavFiles(folder);
  expect(saved).toHaveLength(1);
  const wav = readWav(readFileSync(join(folder, saved[0])));
  const meetingSeconds = (closed - started) / 1000;
  expect(wav.seconds).toBeGreaterThan(meetingSeconds);
  expect(wav.seconds).toBeLessThan((Date.now() - started) / 1000);
  expect(wav.seconds).toBeLessThan(meetingSeconds + 12);
}, 240_000);
