// Onboarding in the real app: a newly signed-in user is led through the microphone
// permission before the library opens. The app loads the end-to-end build of the interface
// from the development address (TOLVEK_DEV_SERVER=1) with a user signed in, and the
// operating system's answers come from the scripted permission services (TOLVEK_OS_SIM).
import { setTimeout as sleep } from 'node:timers/promises';
import { afterEach, describe, expect, it } from 'vitest';
import { DesktopApp, waitFor } from './desktop-app.ts';
import { signedInApp } from './support/signed-in-app.ts';

const USER = { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' };

// Each test starts the app afresh in a new home.
signedInApp(USER, { startApp: false });
let app: DesktopApp | undefined;

afterEach(async () => {
  await app?.stop();
  app = undefined;
});

const route = (running: DesktopApp) =>
  running.session.execute<string>('return window.location.hash');

const page = (running: DesktopApp) =>
  running.session.execute<string | null>(
    `return document.querySelector('[data-page]')?.getAttribute('data-page') ?? null;`,
  );

/**
 * A first start of the app (a new home, so nothing is remembered) with this microphone,
 * heading for the library; resolves once the app shows onboarding instead.
 */
async function firstStart(microphone: 'granted' | 'denied'): Promise<DesktopApp> {
  const running = await DesktopApp.start({
    TOLVEK_DEV_SERVER: '1',
    // The settings stand in too: each panel "opens" without a settings program.
    TOLVEK_OS_SIM: JSON.stringify({ permissions: { microphone }, settings: {} }),
  });
  app = running;
  await waitFor('onboarding', async () => {
    const shown = await page(running);
    if (shown === 'login') await running.session.execute(`window.location.hash = '#/app';`);
    return shown === 'onboarding' ? true : undefined;
  });
  return running;
}

const microphoneRow = (running: DesktopApp) =>
  running.session.execute<{ checked: string | null; disabled: boolean } | null>(
    `const row = document.querySelector('[data-permission="microphone"]');
     return row && { checked: row.getAttribute('aria-checked'), disabled: row.disabled };`,
  );

const goNext = (running: DesktopApp) =>
  running.session.execute<{ disabled: boolean } | null>(
    `const button = [...document.querySelectorAll('button')].find((b) => b.textContent === 'Awesome! Go next.');
     return button && { disabled: button.disabled };`,
  );

describe('a new user on the desktop', () => {
  it('goes through onboarding before the library opens', async () => {
    const running = await firstStart('granted');
    expect(await route(running)).toBe('#/onboarding');
    await waitFor('the microphone switched on', async () =>
      (await microphoneRow(running))?.checked === 'true' ? true : undefined,
    );
    expect(await goNext(running)).toEqual({ disabled: false });

    await running.session.execute(
      `[...document.querySelectorAll('button')].find((b) => b.textContent === 'Awesome! Go next.').click();`,
    );
    await waitFor('the library', async () =>
      (await page(running)) === 'app-home' ? true : undefined,
    );
    expect(await route(running)).toBe('#/app');
    expect(
      await running.session.execute<string | null>(
        `return localStorage.getItem('hasCompletedOnboarding');`,
      ),
    ).toBe('true');
    expect(
      await running.session.execute<boolean>(
        `return !!document.querySelector('header[data-titlebar]');`,
      ),
    ).toBe(true);
  });

  it('stays on onboarding while the system reports the microphone denied', async () => {
    const running = await firstStart('denied');
    await waitFor('the microphone row', async () =>
      (await microphoneRow(running))?.checked === 'false' ? true : undefined,
    );
    expect(await goNext(running)).toEqual({ disabled: true });

    // A denied microphone is changed in the system's settings: the app opens them and
    // watches for the change, which does not come.
    await running.session.execute(
      `document.querySelector('[data-permission="microphone"]').click();`,
    );
    await waitFor('the wait for the settings', async () =>
      (await microphoneRow(running))?.disabled ? true : undefined,
    );
    await sleep(3_000);
    expect(await microphoneRow(running)).toMatchObject({ checked: 'false' });
    expect(await goNext(running)).toEqual({ disabled: true });

    // The library stays out of reach.
    await running.session.execute(`window.location.hash = '#/app';`);
    await sleep(1_000);
    expect(await route(running)).toBe('#/onboarding');
    expect(await page(running)).toBe('onboarding');
  });
});
