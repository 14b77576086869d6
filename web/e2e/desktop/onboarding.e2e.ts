// Onboarding in the real app: a newly signed-in user is led through the microphone
// permission before the library opens. The operating system's answer comes from the
// scripted permission services (TOLVEK_OS_SIM).
import { setTimeout as sleep } from 'node:timers/promises';
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import { startStandin, type RunningStandin } from '../../../standin/src/harness.ts';
import { DesktopApp } from './desktop-app.ts';
import {
  clickButton,
  route,
  signInWithGoogle,
  SystemBrowser,
  until,
} from './support/system-browser.ts';

// The app's default build has the stand-in's address, port 8787, compiled in.
const SERVICE_PORT = 8787;

let standin: RunningStandin;
let browser: SystemBrowser;
let app: DesktopApp | undefined;

beforeAll(async () => {
  standin = await startStandin({ port: SERVICE_PORT });
  browser = new SystemBrowser();
});
afterEach(async () => {
  await app?.stop();
  app = undefined;
});
afterAll(async () => {
  await standin?.stop();
  browser?.stop();
});

async function startWithMicrophone(microphone: 'granted' | 'denied') {
  app = await DesktopApp.start({
    ...browser.env(),
    // The settings stand in too: each panel "opens" without a settings program.
    TOLVEK_OS_SIM: JSON.stringify({ permissions: { microphone }, settings: {} }),
  });
  await signInWithGoogle(app, browser, 'user-ada');
  return app;
}

const microphoneRow = (running: DesktopApp) =>
  running.session.execute<{ checked: string; disabled: boolean } | null>(
    `const row = document.querySelector('[data-permission="microphone"]');
     return row && { checked: row.getAttribute('aria-checked'), disabled: row.disabled };`,
  );

const goNextDisabled = (running: DesktopApp) =>
  running.session.execute<boolean | null>(
    `const button = [...document.querySelectorAll('button')].find((b) => b.textContent === 'Awesome! Go next.');
     return button ? button.disabled : null;`,
  );

const page = (running: DesktopApp) =>
  running.session.execute<string | null>(
    `return document.querySelector('[data-page]')?.getAttribute('data-page') ?? null;`,
  );

describe('a new user on the desktop', () => {
  it('goes through onboarding before the library opens', async () => {
    const running = await startWithMicrophone('granted');
    await until('onboarding', async () =>
      (await route(running)) === '#/onboarding' ? true : undefined,
    );
    const row = await until('the microphone row', async () => {
      const found = await microphoneRow(running);
      return found?.checked === 'true' ? found : undefined;
    });
    expect(row.disabled).toBe(false);
    expect(await goNextDisabled(running)).toBe(false);

    expect(await clickButton(running, 'Awesome! Go next.')).toBe(true);
    await until('the library', async () =>
      (await page(running)) === 'app-home' ? true : undefined,
    );
    expect(await route(running)).toBe('#/app');
    expect(
      await running.session.execute<string | null>(
        `return localStorage.getItem('hasCompletedOnboarding');`,
      ),
    ).toBe('true');
  });

  it('stays on onboarding while the system reports the microphone denied', async () => {
    const running = await startWithMicrophone('denied');
    await until('the microphone row', async () =>
      (await microphoneRow(running))?.checked === 'false' ? true : undefined,
    );
    expect(await goNextDisabled(running)).toBe(true);

    // A denied microphone is changed in the system's settings; the app opens them and
    // watches for the change.
    await running.session.execute(
      `document.querySelector('[data-permission="microphone"]').click();`,
    );
    await until('the wait for the settings', async () =>
      (await microphoneRow(running))?.disabled ? true : undefined,
    );
    await sleep(3_000);
    expect(await microphoneRow(running)).toMatchObject({ checked: 'false' });
    expect(await goNextDisabled(running)).toBe(true);

    // The library is out of reach until then.
    await running.session.execute(`window.location.hash = '#/app';`);
    await sleep(1_000);
    expect(await route(running)).toBe('#/onboarding');
    expect(await page(running)).toBe('onboarding');
  });
});
