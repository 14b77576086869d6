// A meeting offered in the card, through the real app and the stand-in: a Meet tab in the
// browser brings up the card above other windows, Record starts a recording and the
// overlay takes over from the main window. Screenshots of the whole screen go to
// TOLVEK_SCREENSHOT_DIR (a temporary folder by default).
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { expect, it } from 'vitest';
import { waitFor } from './desktop-app.ts';
import { ChromiumBrowser } from './support/chromium-browser.ts';
import {
  isRecording,
  MEET_ADDRESS,
  meetingSuite,
  pageScreenshot,
  shots,
  startMeetingApp,
} from './support/meeting-desktop.ts';
import { captureScreen, clickAt, shownWindowSized } from './support/x-screen.ts';

const settle = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));
const suite = meetingSuite();

it('offers a meeting in the card; Record starts recording and the overlay replaces the main window', async () => {
  const app = (suite.app = await startMeetingApp(suite.pulse));
  const pid = await waitFor('the app process', () => Promise.resolve(app.appPid()));
  const card = () => shownWindowSized(pid, 378, 80);
  const overlay = () => shownWindowSized(pid, 561, 416);
  const main = () => shownWindowSized(pid, 1186, 800);
  const browser = (suite.browser = await ChromiumBrowser.open(MEET_ADDRESS, 'meet.google.com'));

  const shownCard = await waitFor('the meeting card', () => Promise.resolve(card()), 30_000);
  // The card's page draws the request a moment after its window comes up.
  await settle(1_500);
  // Without a compositor the screen keeps the card's first paint; its page shows what it draws.
  captureScreen(join(shots, 'desktop-meeting-card-screen.png'));
  writeFileSync(
    join(shots, 'desktop-meeting-card.png'),
    await pageScreenshot(app, '/notification.html'),
  );

  // The record button sits at the right of the card's row.
  clickAt(shownCard.x + 300, shownCard.y + 38);
  await waitFor('the recording', async () => ((await isRecording(app)) ? true : undefined), 20_000);
  await waitFor('the overlay', () => Promise.resolve(overlay()));
  await waitFor('the main window to step aside', () => Promise.resolve(main() ? undefined : true));
  await settle(800);
  captureScreen(join(shots, 'desktop-meeting-overlay-screen.png'));
  writeFileSync(
    join(shots, 'desktop-meeting-overlay.png'),
    await pageScreenshot(app, '/overlay.html'),
  );
  expect(card()).toBeUndefined();

  // A recording started by hand outlives the meeting.
  await browser.closeTab(MEET_ADDRESS);
  await settle(8_000);
  expect(await isRecording(app)).toBe(true);
}, 180_000);
