// Desktop sign-in end to end: the real app against the stand-in, the system browser
// replaced by a recorder of the addresses it is asked to open, and the sign-in link
// handed over by a second launch, as the system does.
import {
  chmodSync,
  existsSync,
  mkdirSync,
  mkdtempSync,
  readFileSync,
  rmSync,
  writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { afterAll, beforeAll, expect, it } from 'vitest';
import { startStandin, type RunningStandin } from '../../../standin/src/harness.ts';
import { DesktopApp, waitFor } from './desktop-app.ts';
import { screenshotDir } from './support/page-script.ts';

const REFUSED =
  'This sign-in link does not belong to the sign-in you started. Please sign in again.';

// The app's default build has the stand-in's address, port 8787, compiled in.
const SERVICE_PORT = 8787;
const repo = resolve(import.meta.dirname, '../../..');
// "Continue with Google" asks the service through the HTTP plugin and opens the browser
// through the opener plugin; without them in the tree there is no button flow to test.
const hasBrowserPlugins = ['http', 'opener'].every((plugin) =>
  existsSync(join(repo, 'framework/plugins', plugin)),
);

let standin: RunningStandin;
let app: DesktopApp;
let bin: string;

const route = () => app.session.execute<string>('return window.location.hash');
const pageText = () => app.session.execute<string>('return document.body.innerText');
const refusalShown = () =>
  waitFor('the refusal message', async () =>
    (await pageText()).includes(REFUSED) ? true : undefined,
  );
const signIns = () =>
  standin.control.requests({
    method: 'POST',
    path: '/identitytoolkit.googleapis.com/v1/accounts:signInWithCustomToken',
  });

beforeAll(async () => {
  standin = await startStandin({ port: SERVICE_PORT }).catch((cause: Error) => {
    throw new Error(`The stand-in could not take port ${SERVICE_PORT}: ${cause.message}`);
  });
  bin = mkdtempSync(join(tmpdir(), 'tolvek-browser-'));
  writeFileSync(join(bin, 'xdg-open'), `#!/bin/sh\nprintf '%s\\n' "$1" >> '${bin}/opened'\n`);
  chmodSync(join(bin, 'xdg-open'), 0o755);
  app = await DesktopApp.start({ PATH: `${bin}:${process.env.PATH ?? ''}` });
  await waitFor('the sign-in page', async () =>
    (await app.session.execute<boolean>('return !!document.querySelector(\'[data-page="login"]\')'))
      ? true
      : undefined,
  );
});

afterAll(async () => {
  await app?.stop();
  await standin?.stop();
  if (bin) rmSync(bin, { recursive: true, force: true });
});

it('refuses a sign-in link that no sign-in asked for, with a message', async () => {
  const token = await standin.control.customToken('user-ada');
  expect(await app.launchAgain([`tolvek://auth?token=${token}&uid=user-ada`])).toBe(0);
  await refusalShown();
  mkdirSync(screenshotDir, { recursive: true });
  writeFileSync(
    join(screenshotDir, 'desktop-sign-in-link-refused.png'),
    await app.session.screenshot(),
  );
  expect(await route()).toBe('#/login');
  expect(await signIns()).toEqual([]);
});

it.runIf(hasBrowserPlugins)(
  'signs in with the link a second launch forwards after "Continue with Google"',
  async () => {
    await app.session.execute(
      `[...document.querySelectorAll('button')].find((b) => b.textContent.includes('Continue with Google')).click();`,
    );
    const opened = await waitFor('the system browser', () =>
      Promise.resolve(
        // The recorder may have made the file without its line yet.
        existsSync(join(bin, 'opened'))
          ? readFileSync(join(bin, 'opened'), 'utf8').trim() || undefined
          : undefined,
      ),
    );
    // The provider's page in the browser: the user picks an account and is sent to the app.
    const page = new URL(opened);
    page.searchParams.set('uid', 'user-ada');
    const answer = await fetch(page, { redirect: 'manual' });
    const link = answer.headers.get('location') ?? '';
    expect(link).toMatch(/^tolvek:\/\/auth\?token=.*&state=[0-9a-f]{32}$/);

    // Inside the wait, another account's token with another state gets nowhere.
    const other = await standin.control.customToken('user-ben');
    const forged = `tolvek://auth?token=${other}&uid=user-ben&state=${'0'.repeat(32)}`;
    expect(await app.launchAgain([forged])).toBe(0);
    await refusalShown();
    expect(await signIns()).toEqual([]);

    expect(await app.launchAgain([link])).toBe(0);
    await waitFor('onboarding', async () =>
      (await route()) === '#/onboarding' ? true : undefined,
    );
    expect(await signIns()).toHaveLength(1);
  },
);
