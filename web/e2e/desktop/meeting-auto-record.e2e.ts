// A meeting recorded by itself, through the real app and the stand-in: with automatic
// recording on, a Meet tab in the browser starts a recording, and closing the tab ends the
// meeting, which saves the recording and sends it to the service. Screenshots go to
// TOLVEK_SCREENSHOT_DIR (a temporary folder by default).
import { mkdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, expect, it } from 'vitest';
import { serveSignedInInterface, type SignedInInterface } from '../support/dev-address.ts';
import { waitFor, type DesktopApp } from './desktop-app.ts';
import { ChromiumBrowser } from './support/chromium-browser.ts';
import {
  inPage,
  isRecording,
  MEET_ADDRESS,
  MEETING_USER,
  startMeetingApp,
} from './support/meeting-desktop.ts';
import { PulseServer } from './support/pulse-server.ts';

const shots = process.env['TOLVEK_SCREENSHOT_DIR'] ?? join(tmpdir(), 'tolvek-screenshots');

let served: SignedInInterface;
let pulse: PulseServer;
let app: DesktopApp | undefined;
let browser: ChromiumBrowser | undefined;

beforeAll(async () => {
  mkdirSync(shots, { recursive: true });
  pulse = await PulseServer.start();
  served = await serveSignedInInterface(MEETING_USER);
}, 420_000);

afterAll(async () => {
  await browser?.close();
  await app?.stop();
  await served?.stop();
  await pulse?.stop();
});

it('records a meeting by itself and saves it to the service when the meeting ends', async () => {
  app = await startMeetingApp(pulse, { 'tolvek-meeting-auto-record-enabled': 'true' });
  browser = await ChromiumBrowser.open(MEET_ADDRESS, 'meet.google.com');

  await waitFor(
    'the recording',
    async () => ((await isRecording(app!)) ? true : undefined),
    30_000,
  );
  // Some seconds of the meeting, then it ends.
  await new Promise((resolve) => setTimeout(resolve, 3_000));
  await browser.closeTab(MEET_ADDRESS);

  await waitFor(
    'the recording to stop',
    async () => ((await isRecording(app!)) ? undefined : true),
    30_000,
  );
  await waitFor('the toast', () =>
    inPage<boolean>(
      app!,
      'return document.body.innerText.includes(arguments[0])',
      'Meeting ended - recording saved',
    ).then((shown) => shown || undefined),
  );
  writeFileSync(join(shots, 'desktop-meeting-auto-saved.png'), await app.session.screenshot());
  const puts = await waitFor(
    'the upload at the stand-in',
    async () => {
      const seen = await served.standin.control.requests({ method: 'PUT', prefix: '/storage/' });
      return seen.length > 0 ? seen : undefined;
    },
    60_000,
  );
  expect(puts).toHaveLength(1);
}, 180_000);
