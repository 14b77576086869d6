// A meeting in the browser, through the real app and the stand-in: the card offers it,
// Record starts a recording and the overlay takes over from the main window; with
// automatic recording on, the meeting is recorded by itself and saved when it ends.
// Screenshots of the whole screen go to TOLVEK_SCREENSHOT_DIR (a temporary folder by default).
import { mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, afterEach, beforeAll, expect, it } from 'vitest';
import { serveSignedInInterface, type SignedInInterface } from '../support/dev-address.ts';
import { DesktopApp, waitFor } from './desktop-app.ts';
import { ChromiumBrowser } from './support/chromium-browser.ts';
import { PulseServer } from './support/pulse-server.ts';
import { captureScreen, clickAt, shownWindow } from './support/x-screen.ts';

const USER = { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' };
const MEET = 'https://meet.google.com/abc-defg-hij';
const shots = process.env['TOLVEK_SCREENSHOT_DIR'] ?? join(tmpdir(), 'tolvek-screenshots');

let served: SignedInInterface;
let pulse: PulseServer;
let app: DesktopApp | undefined;
let browser: ChromiumBrowser | undefined;

beforeAll(async () => {
  mkdirSync(shots, { recursive: true });
  pulse = await PulseServer.start();
  served = await serveSignedInInterface(USER);
}, 420_000);

afterEach(async () => {
  await browser?.close();
  browser = undefined;
  await app?.stop();
  app = undefined;
});

afterAll(async () => {
  await served?.stop();
  await pulse?.stop();
});

async function inPage<T>(script: string, ...args: unknown[]): Promise<T> {
  const text = await app!.session.executeAsync<string>(
    `const done = arguments[arguments.length - 1];
     (async (...args) => { ${script} })(...Array.from(arguments).slice(0, -1)).then(
       (value) => done(JSON.stringify({ value })),
       (error) => done(JSON.stringify({ error: String(error) })));`,
    ...args,
  );
  const outcome = JSON.parse(text) as { value?: T; error?: string };
  if (outcome.error !== undefined) throw new Error(outcome.error);
  return outcome.value as T;
}

/** The app signed in, past onboarding, on the library, with `settings` in local storage. */
async function startApp(settings: Record<string, string> = {}) {
  app = await DesktopApp.start({
    TOLVEK_DEV_SERVER: '1',
    PULSE_SERVER: pulse.address,
    TOLVEK_OS_SIM: JSON.stringify({ permissions: { microphone: 'granted' } }),
  });
  await inPage(
    `for (const [key, value] of Object.entries(arguments[0])) localStorage.setItem(key, value);
     location.hash = '#/app';
     location.reload();`,
    { hasCompletedOnboarding: 'true', ...settings },
  );
  await waitFor('the library', () =>
    inPage<boolean>('return !!document.querySelector(\'[data-page="app-home"]\')').then(
      (ok) => ok || undefined,
    ),
  );
}

const isRecording = () => app!.invoke('is_mic_capturing').then((outcome) => outcome.value === true);

it('offers a meeting in the card; Record starts recording and the overlay replaces the main window', async () => {
  await startApp();
  browser = await ChromiumBrowser.open(MEET, 'meet.google.com');

  const card = await waitFor(
    'the meeting card',
    async () => shownWindow('Record with Tolvek?'),
    30_000,
  );
  expect(card).toMatchObject({ width: 378, height: 80 });
  await new Promise((resolve) => setTimeout(resolve, 500));
  captureScreen(join(shots, 'desktop-meeting-card.png'));

  // The record button sits at the right of the card's row.
  clickAt(card.x + 300, card.y + 38);
  await waitFor('the recording', async () => ((await isRecording()) ? true : undefined), 20_000);
  const overlay = await waitFor('the overlay', async () => shownWindow('Tolvek Recording Overlay'));
  expect(overlay).toMatchObject({ width: 561, height: 416 });
  await waitFor('the main window to step aside', async () =>
    shownWindow('Tolvek') ? undefined : true,
  );
  await new Promise((resolve) => setTimeout(resolve, 800));
  captureScreen(join(shots, 'desktop-meeting-overlay.png'));
  expect(shownWindow('Record with Tolvek?')).toBeUndefined();

  // A recording started by hand outlives the meeting.
  await browser.closeTab(MEET);
  await new Promise((resolve) => setTimeout(resolve, 8_000));
  expect(await isRecording()).toBe(true);
});

it('with automatic recording on, records the meeting by itself and saves it when it ends', async () => {
  await startApp({ 'tolvek-meeting-auto-record-enabled': 'true' });
  browser = await ChromiumBrowser.open(MEET, 'meet.google.com');

  await waitFor('the recording', async () => ((await isRecording()) ? true : undefined), 30_000);
  await waitFor('the auto-record popup', async () => shownWindow('Recording Started'));
  await new Promise((resolve) => setTimeout(resolve, 500));
  captureScreen(join(shots, 'desktop-meeting-auto-popup.png'));
  expect(shownWindow('Record with Tolvek?')).toBeUndefined();
  await new Promise((resolve) => setTimeout(resolve, 3_000));

  await browser.closeTab(MEET);
  await waitFor(
    'the recording to stop',
    async () => ((await isRecording()) ? undefined : true),
    30_000,
  );
  const puts = await waitFor(
    'the upload at the stand-in',
    async () => {
      const seen = await served.standin.control.requests({ method: 'PUT', prefix: '/storage/' });
      return seen.length > 0 ? seen : undefined;
    },
    60_000,
  );
  expect(puts).toHaveLength(1);
});
