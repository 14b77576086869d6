// The title bar, the sidebar and onboarding in Chromium: the browser build, and the
// desktop paths through a fake host. Screenshots go to TOLVEK_SCREENSHOT_DIR (a temporary
// folder by default) for a person to look at.
import type { Browser } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, inject, it } from 'vitest';
import { StandinControl } from '../../../standin/src/harness.ts';
import { launchChromium, openPage, type PageIdentity } from './browser.ts';
import { installFakeHost, type CommandHandler } from './fake-host.ts';
import { screenshotTaker } from './screenshots.ts';

const app = inject('appOrigin');
const standin = new StandinControl(inject('standinOrigin'));
let browser: Browser;

beforeAll(async () => {
  browser = await launchChromium();
});
afterAll(() => browser?.close());
beforeEach(() => standin.reset());

async function signedIn(): Promise<PageIdentity> {
  return {
    user: { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' },
    tokens: [await standin.issueToken('user-ada')],
  };
}

const sizes = [
  { width: 1186, height: 800 },
  { width: 1600, height: 1000 },
];

/** A desktop on Linux whose microphone answers `microphone`; onboarding done when `onboarded`. */
async function desktopPage(
  options: {
    microphone?: string;
    onboarded?: boolean;
    handlers?: Record<string, CommandHandler>;
  } = {},
) {
  const page = await openPage(browser, await signedIn());
  if (options.onboarded ?? true) {
    await page.addInitScript(() => localStorage.setItem('hasCompletedOnboarding', 'true'));
  }
  const status = () => options.microphone ?? 'granted';
  const host = await installFakeHost(page, {
    handlers: {
      get_platform_info: () => ({ name: 'linux', version: '12', display_name: 'Linux 12' }),
      check_permission_status: () => ({
        status: status(),
        can_request: status() === 'notdetermined',
        requires_settings: status() === 'denied',
      }),
      open_system_settings: () => null,
      'plugin:window|is_fullscreen': () => false,
      'plugin:window|is_maximized': () => false,
      'plugin:window|start_dragging': () => null,
      'plugin:app|version': () => '0.3.33',
      'plugin:updater|check': () => null,
      // An empty local database: the first sign-in empties it before the user is let in.
      'plugin:sql|load': () => 'sqlite:tolvek.db',
      'plugin:sql|batch': () => [],
      'plugin:sql|execute': () => [0, 0],
      'plugin:sql|select': () => [],
      ...options.handlers,
    },
  });
  return { page, host };
}

const shoot = screenshotTaker({ settleMs: 400 }); // transitions of 300 ms settle

describe('title bar and sidebar', () => {
  it('in a browser, at both window sizes, open and collapsed', async () => {
    for (const size of sizes) {
      const page = await openPage(browser, await signedIn());
      await page.setViewportSize(size);
      await page.goto(`${app}/app`);
      await page.locator('[data-page="app-home"]').waitFor();
      await page.getByText('Tolvek Disconnected').waitFor();
      expect(await page.locator('header[data-titlebar]').boundingBox()).toMatchObject({
        x: 0,
        y: 0,
        width: size.width,
        height: 50,
      });
      expect(await page.locator('aside[data-collapsed]').boundingBox()).toMatchObject({
        width: 200,
      });
      await shoot(page, `browser-${size.width}x${size.height}`);
      await page.getByRole('button', { name: 'Hide sidebar' }).click();
      await page.waitForTimeout(400);
      expect((await page.locator('aside[data-collapsed]').boundingBox())?.width ?? 0).toBe(0);
      await shoot(page, `browser-${size.width}x${size.height}-collapsed`);
      await page.close();
    }
  });

  it('in the desktop, with the window controls', async () => {
    for (const size of sizes) {
      const { page } = await desktopPage();
      await page.setViewportSize(size);
      await page.goto(`${app}/#/app`);
      await page.locator('[data-page="app-home"]').waitFor();
      await page.getByRole('button', { name: 'Close' }).waitFor();
      await shoot(page, `desktop-${size.width}x${size.height}`);
      await page.getByRole('button', { name: 'Hide sidebar' }).click();
      await shoot(page, `desktop-${size.width}x${size.height}-collapsed`);
      await page.getByRole('button', { name: 'Help' }).click();
      await page.getByRole('menuitem', { name: 'FAQs' }).waitFor();
      await shoot(page, `desktop-${size.width}x${size.height}-help`);
      await page.close();
    }
  });

  it('a press on the bar asks the window to move; one on a button does not', async () => {
    const { page, host } = await desktopPage();
    await page.goto(`${app}/#/app`);
    await page.getByText('Tolvek Disconnected').waitFor();
    await page.getByText('Tolvek Disconnected').click();
    await page.getByRole('button', { name: 'Hide sidebar' }).click();
    const drags = () => host.invoked.filter(({ cmd }) => cmd === 'plugin:window|start_dragging');
    await expect.poll(() => drags().length).toBe(1);
    await page.close();
  });
});

describe('navigation in a browser', () => {
  it('switches tabs, keeps the search text and counts the filter', async () => {
    const page = await openPage(browser, await signedIn());
    await page.goto(`${app}/app`);
    const search = page.getByRole('searchbox', { name: 'Search Summaries' });
    await search.fill('quarterly plan');

    const requests: string[] = [];
    await page.exposeFunction('__noteFilterEvent', (name: string) => requests.push(name));
    await page.evaluate(() => {
      for (const name of ['recordings-filter-request', 'recordings-filter-change'])
        window.addEventListener(name, () =>
          (window as unknown as { __noteFilterEvent: (n: string) => void }).__noteFilterEvent(name),
        );
    });

    await page.getByRole('link', { name: 'Ask Tolvek' }).click();
    await page.locator('[data-page="app-ask"]').waitFor();
    expect(await page.getByRole('link', { name: 'Ask Tolvek' }).getAttribute('aria-current')).toBe(
      'page',
    );
    expect(await search.count()).toBe(0);
    await page.getByRole('link', { name: 'Actions' }).click();
    await page.locator('[data-page="app-tasks"]').waitFor();
    await page.getByRole('button', { name: 'Go back' }).click();
    await page.locator('[data-page="app-ask"]').waitFor();
    await page.getByRole('link', { name: 'Home' }).click();
    await page.locator('[data-page="app-home"]').waitFor();
    expect(await search.inputValue()).toBe('quarterly plan');

    // The library announces its filter: a label and a date.
    await page.evaluate(() =>
      window.dispatchEvent(
        new CustomEvent('recordings-filter-sync', {
          detail: { selectedTagIds: ['t-1'], selectedDate: '2026-01-05', tagNames: {} },
        }),
      ),
    );
    await page.getByRole('button', { name: 'Filter (2)' }).waitFor();
    expect(await page.getByTestId('filter-count').textContent()).toBe('2');
    await page.close();
  });
});

describe('sign-in in the desktop', () => {
  it('has the window controls at the top left', async () => {
    const page = await openPage(browser);
    await installFakeHost(page, {
      handlers: {
        get_platform_info: () => ({ name: 'linux', version: '12', display_name: 'Linux 12' }),
        'plugin:window|is_fullscreen': () => false,
        'plugin:window|is_maximized': () => false,
        'plugin:app|version': () => '0.3.33',
        'plugin:updater|check': () => null,
      },
    });
    await page.goto(`${app}/#/login`);
    const close = page.getByRole('button', { name: 'Close' });
    await close.waitFor();
    expect(await close.boundingBox()).toMatchObject({ x: 20, width: 12, height: 12 });
    await shoot(page, 'sign-in-1186x800');
    await page.close();
  });
});

describe('onboarding in the desktop', () => {
  it('leads a new user through the microphone before the library opens', async () => {
    const { page, host } = await desktopPage({ onboarded: false, microphone: 'granted' });
    await page.setViewportSize({ width: 1186, height: 800 });
    await page.goto(`${app}/#/app`);
    await page.locator('[data-page="onboarding"]').waitFor();
    await page.getByRole('switch', { name: 'Allow Tolvek to use your microphone' }).waitFor();
    expect(await page.getByRole('switch').count()).toBe(1);
    await shoot(page, 'onboarding-1186x800');
    await page.getByRole('button', { name: 'Awesome! Go next.' }).click();
    await page.locator('[data-page="app-home"]').waitFor();
    expect(host.invoked.map(({ cmd }) => cmd)).toContain('check_permission_status');
    await page.close();
  });

  it('shows a denied microphone switched off and keeps the user there', async () => {
    const { page } = await desktopPage({ onboarded: false, microphone: 'denied' });
    await page.goto(`${app}/#/app`);
    const row = page.getByRole('switch', { name: 'Allow Tolvek to use your microphone' });
    await row.waitFor();
    expect(await row.getAttribute('aria-checked')).toBe('false');
    expect(await page.getByRole('button', { name: 'Awesome! Go next.' }).isDisabled()).toBe(true);
    await row.click();
    await page.getByText('Checking permission...').waitFor();
    await shoot(page, 'onboarding-denied-1186x800');
    await page.close();
  });
});
