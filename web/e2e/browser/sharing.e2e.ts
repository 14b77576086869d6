// Sharing in Chromium against the stand-in: the public page of a shared recording (no
// sign-in, kept out of search engines, its chat kept in the browser across a reload, the
// error cards), and the owner's share dialog, which publishes nothing until asked.
// Screenshots go to TOLVEK_SCREENSHOT_DIR.
import type { Browser } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, inject, it } from 'vitest';
import { StandinControl } from '../../../standin/src/harness.ts';
import { launchChromium, openPage } from './browser.ts';
import { openLibrary, row } from './library-page.ts';
import { screenshotTaker } from './screenshots.ts';

const app = inject('appOrigin');
const standin = new StandinControl(inject('standinOrigin'));
const PLANNING = '5b1f0c2e-8d4a-4f7e-9c3b-2a6d1e0f4b71';
const HIGHLIGHTS = 'daily-highlights-2025-06-09';
const ADA = { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' };
let browser: Browser;

beforeAll(async () => {
  browser = await launchChromium();
});
afterAll(() => browser?.close());
beforeEach(() => standin.reset());

const shoot = screenshotTaker({ prefix: 'sharing-' });

describe('the public page', () => {
  it('shows the recording without sign-in, keeps search engines out, and keeps its chat across a reload', async () => {
    const page = await openPage(browser);
    await page.goto(`${app}/app/share/q3plan`);
    await page.getByRole('heading', { name: 'Quarterly planning with the product team' }).waitFor();
    await page.getByText('Two engineers join the sync team.').waitFor();
    expect(await page.locator('meta[name=robots]').getAttribute('content')).toBe(
      'noindex, nofollow',
    );
    expect(await page.locator('meta[name=googlebot]').getAttribute('content')).toBe(
      'noindex, nofollow',
    );
    expect(await page.locator('meta[name=robots]').count()).toBe(1);
    const [read] = await standin.requests({ method: 'GET', path: '/api/v1/share/s/q3plan' });
    expect(read.headers['authorization']).toBeUndefined();
    await shoot(page, 'public-summary');

    await page.getByRole('tab', { name: 'Transcript' }).click();
    await page.getByText("Let's start with the roadmap for the third quarter.").waitFor();

    // Focusing the floating input opens the sheet, where the question is asked.
    await page.getByRole('textbox', { name: 'Message input' }).click();
    const sheet = page.getByRole('dialog', { name: 'Quarterly planning with the product team' });
    await sheet.getByText('What needs remembering?').waitFor();
    await sheet.getByRole('textbox', { name: 'Message input' }).fill('What ships first?');
    await sheet.getByRole('button', { name: 'Send message' }).click();
    await sheet.getByText('Sync ships first in the third quarter').waitFor();
    await sheet.getByRole('button', { name: 'Copy' }).waitFor();
    await shoot(page, 'public-chat');
    await sheet.getByRole('textbox', { name: 'Message input' }).fill('And then?');
    await page.keyboard.press('Enter');
    await sheet.getByText('And then?').waitFor();
    await sheet.getByRole('button', { name: 'Copy' }).nth(1).waitFor();

    const asked = await standin.requests({
      method: 'POST',
      path: '/api/v1/chat/ephemeral/message/stream/shared',
    });
    expect(asked).toHaveLength(2);
    expect(asked[1].headers['authorization']).toBeUndefined();
    expect(asked[1].body).toMatchObject({
      recordingId: PLANNING,
      shareToken: 'q3plan',
      message: 'And then?',
      history: [{ role: 'user', content: 'What ships first?' }, { role: 'assistant' }],
    });
    expect(await standin.requests({ prefix: '/api/v1/chat/session' })).toHaveLength(0);
    expect(await standin.requests({ prefix: '/api/v1/chat/suggestions' })).toHaveLength(0);

    await page.reload();
    await page.getByRole('textbox', { name: 'Message input' }).first().click();
    await page.getByRole('dialog').getByText('And then?').waitFor();
    const kept = await page.evaluate(
      (key) => localStorage.getItem(key),
      `tolvek_ephemeral_chat_q3plan_${PLANNING}`,
    );
    expect(JSON.parse(kept ?? '[]')).toHaveLength(4);
    await page.getByRole('button', { name: 'Close chat' }).click();
    await expect.poll(() => page.getByRole('dialog').count()).toBe(0);
  });

  it.each([
    [
      '/app/share/expired1',
      'Share Link Expired',
      'This share link has expired and is no longer valid.',
    ],
    [
      '/shared/recording?token=tok-revoked-4b7a',
      'Invalid Share Link',
      'This share link is invalid or has been revoked.',
    ],
    ['/app/share/nothing', 'Recording Not Found', 'This recording may have been deleted'],
    ['/shared/recording', 'Error Loading Recording', 'No share token provided'],
  ])('%s shows "%s"', async (path, title, text) => {
    const page = await openPage(browser);
    await page.goto(`${app}${path}`);
    await page.getByRole('heading', { name: title }).waitFor();
    await page.getByText(text).waitFor();
    if (title === 'Share Link Expired') await shoot(page, 'expired');
  });

  it('a network failure shows its own card', async () => {
    await standin.fault({ path: '/api/v1/share/s/q3plan', drop: true });
    const page = await openPage(browser);
    await page.goto(`${app}/app/share/q3plan`);
    await page.getByText('Network error. Please check your connection and try again.').waitFor();
  });

  it('a recording still being processed shows the processing view', async () => {
    const page = await openPage(browser);
    await page.goto(`${app}/app/share/pending1`);
    await page.getByText('Writing Summary').waitFor();
    expect(await page.getByRole('tab', { name: 'Summary' }).count()).toBe(0);
    await shoot(page, 'processing');
  });
});

describe('the share dialog', () => {
  it('opening on an unshared recording makes no share request until "Create link"; revoke stops it', async () => {
    const page = await openPage(browser, {
      user: ADA,
      tokens: [await standin.issueToken(ADA.uid)],
    });
    await page.goto(`${app}/app/recordings/${HIGHLIGHTS}`);
    await page.locator(`[data-recording-id="${HIGHLIGHTS}"]`).waitFor();
    await page.getByRole('button', { name: 'Share' }).click();
    const dialog = page.getByRole('dialog', { name: 'Share' });
    await dialog.getByText('This recording is not shared.').waitFor();
    await shoot(page, 'dialog-unshared');
    await dialog.getByRole('button', { name: 'Access duration: Indefinitely' }).click();
    await dialog.getByRole('menuitemradio', { name: '30 days' }).click();
    expect(await standin.requests({ method: 'POST', prefix: '/api/v1/share/' })).toHaveLength(0);

    await dialog.getByRole('button', { name: 'Create link' }).click();
    const link = await dialog.getByRole('textbox', { name: 'Share link' }).inputValue();
    expect(link).toMatch(/\/app\/share\/[\w-]+$/);
    const [created] = await standin.requests({ method: 'POST', prefix: '/api/v1/share/' });
    expect(created.body).toEqual({ expiresIn: '30d' });
    await shoot(page, 'dialog-link');

    await dialog.getByRole('button', { name: 'Stop Sharing' }).click();
    await dialog.getByText('Are you sure you want to revoke this share link?').waitFor();
    await dialog.getByRole('button', { name: 'Confirm' }).click();
    await page.getByText('Share link revoked').waitFor();
    await expect.poll(() => page.getByRole('dialog', { name: 'Share' }).count()).toBe(0);

    const visitor = await openPage(browser);
    await visitor.goto(link.replace(/^https?:\/\/[^/]+/, app));
    await visitor.getByRole('heading', { name: 'Invalid Share Link' }).waitFor();
  });

  it('reopening a shared recording leaves its link as it is; only "Renew link" asks for it again', async () => {
    // A link due in two days, made before this session: the status names no link.
    const shares = await standin.fixture<{ links: { code: string; expiresAt: string | null }[] }>(
      'shares',
    );
    const dueAt = new Date(Date.now() + 2 * 86_400_000).toISOString();
    const q3 = shares.links.find((link) => link.code === 'q3plan')!;
    q3.expiresAt = dueAt;
    await standin.setFixture('shares', shares);

    const page = await openLibrary(browser, standin, app, 'user-ada');
    const dialog = page.getByRole('dialog', { name: 'Share' });
    for (let opening = 0; opening < 3; opening += 1) {
      await row(page, 'Quarterly planning with the product team').click({ button: 'right' });
      await page.getByRole('menuitem', { name: 'Share Summary' }).click();
      await dialog.getByText('The link is valid until').waitFor();
      await dialog.getByRole('button', { name: 'Renew link' }).waitFor();
      await page.keyboard.press('Escape');
      await expect.poll(() => dialog.count()).toBe(0);
    }
    expect(await standin.requests({ method: 'POST', prefix: '/api/v1/share/' })).toHaveLength(0);
    const after = await standin.fixture<typeof shares>('shares');
    expect(after.links.find((link) => link.code === 'q3plan')?.expiresAt).toBe(dueAt);

    await row(page, 'Quarterly planning with the product team').click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Share Summary' }).click();
    await shoot(page, 'dialog-shared-unknown-link');
    await dialog.getByRole('button', { name: 'Renew link' }).click();
    expect(await dialog.getByRole('textbox', { name: 'Share link' }).inputValue()).toMatch(
      /\/app\/share\/q3plan$/,
    );
    const asked = await standin.requests({ method: 'POST', prefix: '/api/v1/share/' });
    expect(asked.map((request) => request.body)).toEqual([{ expiresIn: '7d' }]);
  });
});
