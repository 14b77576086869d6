// The app as a meeting finds it: signed in through the stand-in, past onboarding, on the
// library, with a private PulseAudio server for its microphone and a browser for the meeting.
import { mkdirSync } from 'node:fs';
import { afterAll, beforeAll } from 'vitest';
import { DesktopApp, waitFor } from '../desktop-app.ts';
import type { ChromiumBrowser } from './chromium-browser.ts';
import { onWindowShowing, pageScript, screenshotDir } from './page-script.ts';
import { startPrivatePulse, type PrivatePulse } from './private-pulse.ts';
import { signedInApp, type SignedInApp } from './signed-in-app.ts';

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

/**
 * Starts the app with `settings` in local storage and waits for the library; `env`
 * adds to its environment (`DISPLAY` for a display of its own).
 */
export async function startMeetingApp(
  pulse: PrivatePulse,
  settings: Record<string, string> = {},
  env: Record<string, string> = {},
): Promise<DesktopApp> {
  const app = await DesktopApp.start({
    TOLVEK_DEV_SERVER: '1',
    PULSE_SERVER: pulse.address,
    TOLVEK_OS_SIM: JSON.stringify({ permissions: { microphone: 'granted' } }),
    ...env,
  });
  try {
    const page = pageScript(() => app.session);
    await page.inPage(
      `for (const [key, value] of Object.entries(arguments[0])) localStorage.setItem(key, value);
       location.hash = '#/app';`,
      { hasCompletedOnboarding: 'true', ...settings },
    );
    await page.reload();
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

export async function recordingStopped(app: DesktopApp): Promise<void> {
  await waitFor(
    'the recording to stop',
    async () => ((await isRecording(app)) ? undefined : true),
    30_000,
  );
}

/** The uploads of recordings the stand-in received, once there are more than `before`. */
export function uploadsAtStandin(suite: MeetingSuite, before = 0): Promise<unknown[]> {
  return waitFor(
    'the upload at the stand-in',
    async () => {
      const seen = await uploadsSoFar(suite);
      return seen.length > before ? seen : undefined;
    },
    60_000,
  );
}

export const uploadsSoFar = (suite: MeetingSuite): Promise<unknown[]> =>
  suite.served.standin.control.requests({ method: 'PUT', prefix: '/storage/' });

export interface MeetingSuite extends SignedInApp {
  readonly pulse: PrivatePulse;
  browser?: ChromiumBrowser;
}

/** The stand-in, the interface and a PulseAudio server for a file's tests; all stop after them. */
export function meetingSuite(): MeetingSuite {
  let pulse: PrivatePulse | undefined;
  // Registered first, so the sound server is up before the app starts and goes after it.
  beforeAll(async () => {
    mkdirSync(shots, { recursive: true });
    pulse = await startPrivatePulse(MICROPHONE_HZ);
  });
  afterAll(async () => {
    await pulse?.stop();
  });
  const signedIn = signedInApp(MEETING_USER, { startApp: false });
  const suite: MeetingSuite = {
    get served() {
      return signedIn.served;
    },
    get standin() {
      return signedIn.standin;
    },
    get app() {
      return signedIn.app;
    },
    set app(next) {
      signedIn.app = next;
    },
    page: signedIn.page,
    get pulse() {
      if (!pulse) throw new Error('the sound server is not running');
      return pulse;
    },
  };
  // Registered last, so the browser closes before the app stops.
  afterAll(async () => {
    await suite.browser?.close();
  });
  return suite;
}

/** A picture of the app's window that shows `page` (its web view's own content), as PNG bytes. */
export const pageScreenshot = (app: DesktopApp, page: string): Promise<Buffer> =>
  onWindowShowing(app.session, page, () => app.session.screenshot());
