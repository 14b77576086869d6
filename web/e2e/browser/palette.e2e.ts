// The command palette and the settings overview in Chromium against the stand-in: the
// service search from the palette, a chat opened in a new tab, and the overview without
// the desktop's cards. Screenshots go to TOLVEK_SCREENSHOT_DIR (a temporary folder by
// default) for a person to look at.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, inject, it } from 'vitest';
import { StandinControl } from '../../../standin/src/harness.ts';
import { launchChromium, openPage } from './browser.ts';
import { shotPath } from './screenshots.ts';

const app = inject('appOrigin');
const standin = new StandinControl(inject('standinOrigin'));
const UID = 'user-ada';
let browser: Browser;

beforeAll(async () => {
  browser = await launchChromium();
});
afterAll(() => browser?.close());
beforeEach(async () => {
  await standin.reset();
  // The personal library: the palette searches it on the service.
  await standin.setFixture('organizations', {});
});

async function signedInPage(path: string): Promise<Page> {
  const page = await openPage(browser, {
    user: { uid: UID, email: 'ada@example.com', displayName: 'Ada Lindqvist' },
    tokens: [await standin.issueToken(UID)],
  });
  await page.goto(`${app}${path}`);
  return page;
}

const hoursAgo = (hours: number) => new Date(Date.now() - hours * 3_600_000).toISOString();
const palette = (page: Page) => page.getByRole('dialog', { name: 'Command palette' });

describe('command palette in Chromium', () => {
  it('finds a recording through the service search and opens it with Enter', async () => {
    await standin.setFixture('recordings', {
      [UID]: [
        { id: 'rec-standup', title: 'Team standup', createdAt: hoursAgo(3), duration: 900 },
        {
          id: 'rec-roadmap',
          title: 'Weekly sync',
          description: 'Roadmap for the spring release',
          createdAt: hoursAgo(50),
          duration: 2400,
        },
      ],
    });
    const page = await signedInPage('/app');
    await page.locator('[data-recording-id="rec-roadmap"]').waitFor();

    await page.keyboard.press('Control+k');
    await palette(page).and(page.locator('[data-view="recordings"]')).waitFor();
    const field = page.getByPlaceholder('Search conversations and highlights');
    await expect.poll(() => field.evaluate((input) => input === document.activeElement)).toBe(true);
    await page.keyboard.type('roadmap');
    // Only the service knows that the description matches: the list's own match has none.
    const rows = palette(page).getByRole('option');
    await expect
      .poll(() => rows.evaluateAll((all) => all.map((row) => row.dataset.recordingId)))
      .toEqual(['rec-roadmap']);
    const [search] = await standin.requests({ method: 'GET', path: '/api/v1/search' });
    expect(search?.query).toMatchObject({ q: 'roadmap' });
    await page.screenshot({ path: shotPath('palette-search.png') });

    await page.keyboard.press('Enter');
    await page.waitForURL(`${app}/app/recordings/rec-roadmap`);
    await palette(page).waitFor({ state: 'detached' });
    await page.close();
  });

  it('opens a chat from the Ask tab search in a new tab without an opener', async () => {
    await standin.setFixture('global-chat', {
      [UID]: [
        {
          id: 'chat-launch',
          title: 'Launch plan',
          createdAt: hoursAgo(1),
          updatedAt: hoursAgo(1),
          lastMessageAt: hoursAgo(1),
          lastMessagePreview: 'The launch moves to May',
          lastMessageRole: 'assistant',
          messages: [],
        },
      ],
    });
    const page = await signedInPage('/app/ask');
    await page.getByRole('button', { name: 'Search chats' }).first().click();
    const row = palette(page).getByRole('option', { name: /Launch plan/ });
    await row.hover();
    await page.screenshot({ path: shotPath('palette-chat-hover.png') });

    const opened = page.context().waitForEvent('page');
    await row.getByRole('button', { name: 'Open in new tab' }).click();
    const tab = await opened;
    await tab.waitForLoadState();
    expect(tab.url()).toBe(`${app}/app/ask/c/chat-launch`);
    expect(await tab.evaluate(() => window.opener === null)).toBe(true);
    await tab.close();
    await page.close();
  });
});

describe('settings overview in Chromium', () => {
  it('shows the account and the export, and leaves out the desktop cards', async () => {
    const page = await signedInPage('/app/settings');
    const overview = page.locator('[data-section="overview"]');
    await overview.getByText('ada@example.com').waitFor();
    await overview.getByText('Bulk Export').waitFor();
    expect(await overview.getByRole('heading', { level: 2 }).allTextContents()).toEqual([
      'Account',
      'Export',
    ]);
    await page.screenshot({ path: shotPath('settings-overview-browser.png') });
    await page.close();
  });
});
