// The app as a meeting finds it: signed in through the stand-in, past onboarding, on the
// library, with a private PulseAudio server for its microphone and a browser for the meeting.
import { mkdirSync } from 'node:fs';
import { afterAll, beforeAll } from 'vitest';
import { serveSignedInInterface, type SignedInInterface } from '../../support/dev-address.ts';
import { DesktopApp, waitFor } from '../desktop-app.ts';
import type { ChromiumBrowser } from './chromium-browser.ts';
import { pageScript, screenshotDir } from './page-script.ts';
import { startPrivatePulse, type PrivatePulse } from './private-pulse.ts';

export const shots = screenshotDir;

export const MEETING_USER = {
  uid: 'user-ada',
  email: 'ada@example.com',
  displayName: 'Ada Lindqvist',
};
export const MEET_ADDRESS = 'https://meet.google.com/abc-defg-hij';
// The tone the private sound server's microphone hears.
const MICROPHONE_HZ = 440;

/** Runs `script` as an async function body in the main window; its value comes back. */
export const inPage = <T>(app: DesktopApp, script: string, ...args: unknown[]): Promise<T> =>
  pageScript(() => app.session).inPage<T>(script, ...args);

/** Starts the app with `settings` in local storage and waits for the library. */
export async function startMeetingApp(
  pulse: PrivatePulse,
  settings: Record<string, string> = {},
): Promise<DesktopApp> {
  const app = await DesktopApp.start({
    TOLVEK_DEV_SERVER: '1',
    PULSE_SERVER: pulse.address,
    TOLVEK_OS_SIM: JSON.stringify({ permissions: { microphone: 'granted' } }),
  });
  try {
    await inPage(
      app,
      `for (const [key, value] of Object.entries(arguments[0])) localStorage.setItem(key, value);
       location.hash = '#/app';
       location.reload();`,
      { hasCompletedOnboarding: 'true', ...settings },
    );
    await waitFor('the library', () =>
      inPage<boolean>(app, 'return !!document.querySelector(\'[data-page="app-home"]\')').then(
        (ok) => ok || undefined,
      ),
    );
    return app;
  } catch (cause) {
    await app.stop();
    throw cause;
  }
}

export async function isRecording(app: DesktopApp): Promise<boolean> {
  return (await app.invoke('is_mic_capturing')).value === true;
}

export interface MeetingSuite {
  served: SignedInInterface;
  pulse: PrivatePulse;
  app?: DesktopApp;
  browser?: ChromiumBrowser;
}

/** The stand-in, the interface and a PulseAudio server for a file's tests; all stop after them. */
export function meetingSuite(): MeetingSuite {
  const suite = {} as MeetingSuite;
  beforeAll(async () => {
    mkdirSync(shots, { recursive: true });
    suite.pulse = await startPrivatePulse(MICROPHONE_HZ);
    suite.served = await serveSignedInInterface(MEETING_USER);
  }, 420_000);
  afterAll(async () => {
    await suite.browser?.close();
    await suite.app?.stop();
    await suite.served?.stop();
    await suite.pulse?.stop();
  });
  return suite;
}

/** A picture of the app's window that shows `page` (its web view's own content), as PNG bytes. */
export async function pageScreenshot(app: DesktopApp, page: string): Promise<Buffer> {
  const main = await app.session.windowHandle();
  try {
    // Newest first: a short-lived window (a popup that closes itself) is found at once.
    for (const handle of (await app.session.windowHandles()).reverse()) {
      await app.session.switchTo(handle);
      const path = await app.session.execute<string>('return location.pathname');
      if (path === page) return await app.session.screenshot();
    }
    throw new Error(`no window shows ${page}`);
  } finally {
    await app.session.switchTo(main);
  }
}
