// Desktop sign-in end to end: the real app against the stand-in, the system browser
// replaced by a recorder of the addresses it is asked to open, and the sign-in link
// handed over by a second launch, as the system does. The app has a session bus of its
// own, so the tray's menu can be chosen from as a panel would. Its build has no update
// feed (no update key is compiled in).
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
import type { RunningStandin } from '../../../standin/src/harness.ts';
import { startStandinOnFixedPort } from '../support/dev-address.ts';
import { DesktopApp, waitFor } from './desktop-app.ts';
import { pageScript, screenshotDir } from './support/page-script.ts';
import { PrivateDisplay } from './support/private-display.ts';
import { startBus, trayMenu, type PrivateBus } from './support/tray-menu.ts';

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
let bus: PrivateBus;
let display: PrivateDisplay | undefined;
const page = pageScript(() => app.session, 'desktop-sign-in');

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
  standin = await startStandinOnFixedPort(SERVICE_PORT);
  bin = mkdtempSync(join(tmpdir(), 'tolvek-browser-'));
  writeFileSync(join(bin, 'xdg-open'), `#!/bin/sh\nprintf '%s\\n' "$1" >> '${bin}/opened'\n`);
  chmodSync(join(bin, 'xdg-open'), 0o755);
  bus = await startBus();
  // A display of its own with a window manager, which gives the new window the focus: the
  // page's recording dot blinks only while its window has it, and on a shared display without
  // a manager the focus follows wherever an earlier test left the pointer.
  display = await PrivateDisplay.start(1440, 900);
  app = await DesktopApp.start({
    PATH: `${bin}:${process.env.PATH ?? ''}`,
    DBUS_SESSION_BUS_ADDRESS: bus.address,
    DISPLAY: display.display,
  });
  await waitFor('the sign-in page', async () =>
    (await app.session.execute<boolean>('return !!document.querySelector(\'[data-page="login"]\')'))
      ? true
      : undefined,
  );
});

afterAll(async () => {
  await app?.stop();
  await standin?.stop();
  bus?.child.kill();
  await display?.stop();
  if (bin) rmSync(bin, { recursive: true, force: true });
});

const TOASTS = '[data-sonner-toast]';
const toastsGone = () => page.until('no toast', `return !document.querySelector('${TOASTS}')`);
const UPDATE_CARD = '[role="status"], [role="dialog"][aria-label="Update"]';

it('blinks the recording dot of the sign-in page from dim to bright', async () => {
  const dim = (wanted: boolean) =>
    waitFor(`the dot ${wanted ? 'dim' : 'bright'}`, async () =>
      (await app.session.execute<string | null>(
        'return document.querySelector(\'[data-testid="recording-dot"]\')?.getAttribute("data-dim") ?? null',
      )) === String(wanted)
        ? true
        : undefined,
    );
  await dim(true);
  mkdirSync(screenshotDir, { recursive: true });
  writeFileSync(join(screenshotDir, 'desktop-sign-in-dot-dim.png'), await app.session.screenshot());
  await dim(false);
  writeFileSync(
    join(screenshotDir, 'desktop-sign-in-dot-bright.png'),
    await app.session.screenshot(),
  );
});

// The first screen's faces come with the page: every face it draws its text in was asked
// for by the page's head before the stylesheet needed it, and is in by the time it shows.
it('paints the sign-in page in its own fonts from the first frame', async () => {
  const faces = await app.session.execute<{ face: string; preloaded: boolean; loaded: boolean }[]>(
    `const preloaded = [...document.querySelectorAll('link[rel="preload"][as="font"]')]
       .map((link) => new URL(link.href).pathname);
     const used = new Set();
     for (const element of document.querySelectorAll('[data-page="login"] *')) {
       if (![...element.childNodes].some((node) => node.nodeType === 3 && node.textContent.trim())) continue;
       const style = getComputedStyle(element);
       used.add(style.fontFamily.split(',')[0].replace(/"/g, '').trim() + ' ' + style.fontWeight);
     }
     const rules = [...document.styleSheets].flatMap((sheet) => [...sheet.cssRules])
       .filter((rule) => rule instanceof CSSFontFaceRule);
     return [...used].map((face) => {
       const latin = rules.find((rule) =>
         face === rule.style.getPropertyValue('font-family').replace(/['"]/g, '') + ' ' + rule.style.getPropertyValue('font-weight') &&
         rule.style.getPropertyValue('font-style') === 'normal' &&
         /U\\+0+-0*FF\\b/i.test(rule.style.getPropertyValue('unicode-range')));
       const src = latin ? /url\\("?([^")]+\\.woff2)/.exec(latin.style.getPropertyValue('src'))?.[1] : undefined;
       const [family, weight] = [face.slice(0, face.lastIndexOf(' ')), face.slice(face.lastIndexOf(' ') + 1)];
       return {
         face,
         preloaded: Boolean(src) && preloaded.includes(new URL(src, location.href).pathname),
         loaded: [...document.fonts].some((f) => f.family.replace(/"/g, '') === family && f.weight === weight && f.status === 'loaded'),
       };
     });`,
  );
  expect(faces.map((face) => face.face).sort()).toEqual([
    'Instrument Serif 400',
    'Inter 400',
    'Inter 500',
  ]);
  for (const face of faces)
    expect(face, face.face).toMatchObject({ preloaded: true, loaded: true });
  mkdirSync(screenshotDir, { recursive: true });
  writeFileSync(join(screenshotDir, 'desktop-sign-in-fonts.png'), await app.session.screenshot());
});

it('refuses a sign-in link that no sign-in asked for, told once in one toast', async () => {
  await page.watchTexts('toasts', TOASTS);
  // The page's own ear on both reports a second launch makes of its link: once it has heard
  // both, so has the app.
  await page.inPage(
    `window.__reports = 0;
     const count = () => window.__reports++;
     await window.__TOLVEK__.listen('deep-link-received', count);
     await window.__TOLVEK__.listen('deep-link://new-url', count);`,
  );
  const token = await standin.control.customToken('user-ada');
  expect(await app.launchAgain([`tolvek://auth?token=${token}&uid=user-ada`])).toBe(0);
  await refusalShown();
  await page.until('both reports of the link', 'return window.__reports === 2');
  // A frame for anything the second report would have drawn.
  await page.inPage(
    'await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));',
  );
  expect((await page.seenTexts('toasts')).filter((text) => text.includes(REFUSED))).toHaveLength(1);
  expect((await pageText()).split(REFUSED).length - 1).toBe(1);
  mkdirSync(screenshotDir, { recursive: true });
  writeFileSync(
    join(screenshotDir, 'desktop-sign-in-link-refused.png'),
    await app.session.screenshot(),
  );
  expect(await route()).toBe('#/login');
  expect(await signIns()).toEqual([]);
});

it("answers the tray's update check on the e-mail stage: this build has no updates, said once", async () => {
  const tray = trayMenu(bus.address);
  await waitFor('the tray menu', async () =>
    (await tray.labels()).includes('Check for Updates...') ? true : undefined,
  );
  // The refusal the case before left may still show: this case's own is the one it waits for.
  await toastsGone();
  await page.click('Via Email');
  await page.showing('Enter your email');
  // A toast in the corner where the answer shows: the refusal of a stray sign-in link.
  const token = await standin.control.customToken('user-ada');
  expect(await app.launchAgain([`tolvek://auth?token=${token}&uid=user-ada`])).toBe(0);
  await refusalShown();
  await page.watchTexts('update card', UPDATE_CARD);
  await tray.click('Check for Updates...');
  const status = () =>
    page.inPage<string | null>(
      `return document.querySelector('[role="status"]')?.textContent ?? null;`,
    );
  // Both in full sight, once neither moves any more (a toast slides in, the answer rises):
  // the answer beside the toast, neither over the other.
  const overlaps = await waitFor('the answer beside the toast', () =>
    page
      .inPage<string[] | null>(
        `const answer = document.querySelector('[role="status"]');
         const toasts = [...document.querySelectorAll('${TOASTS}')];
         if (answer?.textContent !== 'Updates are not available in this build' || toasts.length === 0)
           return null;
         if ([answer, ...toasts].some((element) => element.getAnimations().length > 0)) return null;
         const a = answer.getBoundingClientRect();
         return toasts
           .map((toast) => toast.getBoundingClientRect())
           .filter((t) => t.left < a.right && a.left < t.right && t.top < a.bottom && a.top < t.bottom)
           .map((t) => JSON.stringify([t.top, t.bottom, a.top, a.bottom]));`,
      )
      .then((value) => value ?? undefined),
  );
  await page.shot('updates-unavailable');
  expect(overlaps).toEqual([]);
  // Shown for a moment and gone, with no failure and nothing to try again on the way.
  await waitFor('the answer gone', async () => ((await status()) === null ? true : undefined));
  const card = await page.seenTexts('update card');
  expect(card.filter((text) => text !== 'Checking for updates...')).toEqual([
    'Updates are not available in this build',
  ]);
  expect(
    await page.inPage<boolean>(`return !!document.querySelector('[aria-label="Update"]');`),
  ).toBe(false);
  expect(await pageText()).toContain('Enter your email');
  await page.click('Go back');
  await page.showing('Continue with Google');
});

it('says failures of the service on the sign-in page as the plain sentences of the app', async () => {
  const RAW = /failed with status|Network request failed|Empty reply|10\.0\.0\.7/;
  const shownFailure = async (said: string) => {
    await page.showing(said);
    expect(await pageText()).not.toMatch(RAW);
  };
  await toastsGone();
  if (hasBrowserPlugins) {
    const cases = [
      [{ status: 500 }, 'Tolvek is having trouble right now. Please try again in a moment.'],
      [{ drop: true }, 'Tolvek could not be reached. Check your internet connection.'],
    ] as const;
    for (const [fault, said] of cases) {
      await standin.control.fault({
        method: 'POST',
        path: '/api/v1/auth/desktop/start',
        times: 1,
        ...fault,
      });
      await page.until(
        'Continue with Google ready',
        `const button = [...document.querySelectorAll('button')].find((b) => b.textContent.includes('Continue with Google'));
         if (!button || button.disabled) return false;
         button.click();
         return true;`,
      );
      await shownFailure(said);
      await page.shot(`failure-${'drop' in fault ? 'unreachable' : 'status'}`);
    }
  }

  await standin.control.fault({
    method: 'POST',
    path: '/api/v1/auth/email/send-otp',
    status: 503,
    body: { error: 'mailer upstream 10.0.0.7 timed out' },
    times: 1,
  });
  await page.click('Via Email');
  await page.showing('Enter your email');
  await page.inPage(
    `const field = document.querySelector('input[aria-label="Email"]');
     Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(field, 'ada@example.com');
     field.dispatchEvent(new Event('input', { bubbles: true }));`,
  );
  await page.until(
    'Send Code ready',
    `return [...document.querySelectorAll('button')].some((b) => b.textContent.trim() === 'Send Code' && !b.disabled)`,
  );
  await page.click('Send Code');
  await shownFailure('Tolvek is having trouble right now. Please try again in a moment.');
  await page.shot('failure-email-code');
  await page.click('Go back');
  await page.showing('Continue with Google');
  await toastsGone();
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
    // While the browser is out, the e-mail way stays open; the other provider waits.
    const disabled = await app.session.execute<Record<string, boolean>>(
      `return Object.fromEntries([...document.querySelectorAll('button')].map((b) => [b.textContent.trim(), b.disabled]));`,
    );
    expect(disabled['Via Email']).toBe(false);
    expect(disabled['Continue with Apple']).toBe(true);
    mkdirSync(screenshotDir, { recursive: true });
    writeFileSync(
      join(screenshotDir, 'desktop-sign-in-google-under-way.png'),
      await app.session.screenshot(),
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
