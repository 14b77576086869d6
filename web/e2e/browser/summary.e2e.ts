// A recording's summary in Chromium against the stand-in: editing with the "/" menu and
// finding the edit after a reload, regenerating with a reason until the new version is
// shown, the versions list, and the Actions tab. Screenshots go to TOLVEK_SCREENSHOT_DIR.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, inject, it } from 'vitest';
import { StandinControl } from '../../../standin/src/harness.ts';
import { launchChromium, openPage } from './browser.ts';
import { screenshotTaker } from './screenshots.ts';

const app = inject('appOrigin');
const standin = new StandinControl(inject('standinOrigin'));
let browser: Browser;

const ADA = { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' };
const PLANNING = '5b1f0c2e-8d4a-4f7e-9c3b-2a6d1e0f4b71';

beforeAll(async () => {
  browser = await launchChromium();
});
afterAll(() => browser?.close());
beforeEach(() => standin.reset());

async function workspace(id: string): Promise<Page> {
  const page = await openPage(browser, { user: ADA, tokens: [await standin.issueToken(ADA.uid)] });
  await page.goto(`${app}/app/recordings/${id}`);
  await page.locator('.summary-editor .tiptap').waitFor();
  return page;
}

const shoot = screenshotTaker({ prefix: 'summary-' });

const editor = (page: Page) => page.locator('.summary-editor .tiptap');

async function lastMarkdownSent(): Promise<string | undefined> {
  const patches = await standin.requests({ method: 'PATCH' });
  const saves = patches.filter((request) => request.path.endsWith('/markdown'));
  const last = saves[saves.length - 1] as { body?: { markdown?: string } } | undefined;
  return last?.body?.markdown;
}

describe('summary tab', () => {
  it('edits with the "/" menu, saves to the service and finds the edit after a reload', async () => {
    const page = await workspace(PLANNING);
    await editor(page).getByText('Two engineers join the sync team.').click();
    await page.keyboard.press('End');
    await page.keyboard.press('Enter');
    await page.keyboard.type('/hea');
    const options = page.getByRole('option');
    await expect
      .poll(() => options.allTextContents())
      .toEqual([
        expect.stringContaining('Heading 1'),
        expect.stringContaining('Heading 2'),
        expect.stringContaining('Heading 3'),
      ]);
    await shoot(page, 'slash-menu');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await page.keyboard.type('Budget');
    await page.keyboard.press('Enter');
    await page.keyboard.type('Costs stay at $5 and $10 a seat, area $x^2$.');

    await expect
      .poll(lastMarkdownSent, { timeout: 10_000 })
      .toContain('## Budget\n\nCosts stay at $5 and $10 a seat, area $x^2$.');
    await page.getByText('Saved').waitFor();

    await page.reload();
    await editor(page).locator('h2', { hasText: 'Budget' }).waitFor();
    await editor(page).getByText('Costs stay at $5 and $10 a seat, area').waitFor();
    expect(await editor(page).locator('[data-type="math-inline"]').count()).toBe(1);
    await shoot(page, 'after-reload');
    await page.close();
  });

  it('regenerates with a reason and shows the new version once the service completes it', async () => {
    await fetch(`${standin.origin}/__control/fixtures/summary-generation`, {
      method: 'PUT',
      body: JSON.stringify({ completeAfterMs: 2_000 }),
    });
    const page = await workspace(PLANNING);
    await page.getByRole('button', { name: 'Recording options' }).click();
    await page.getByRole('menuitem', { name: 'Regenerate' }).click();
    const dialog = page.getByRole('dialog', { name: 'Summary details' });
    await dialog.getByRole('button', { name: /Summary Theme/ }).click();
    await dialog.getByRole('option', { name: /Call note/ }).click();
    await dialog.getByRole('button', { name: 'Regenerate summary' }).click();
    await dialog.getByLabel("Some details aren't accurate").check();
    await dialog.getByRole('textbox').fill('  The hiring numbers are off.  ');
    await shoot(page, 'feedback');
    await dialog.getByRole('button', { name: 'Submit Feedback' }).click();

    const [sent] = await standin.requests({
      method: 'POST',
      path: `/api/v1/summarize/${PLANNING}`,
    });
    expect(sent?.body).toMatchObject({
      theme_id: 'call_note',
      is_regeneration: true,
      regeneration_reason: "Some details aren't accurate\nDetails: The hiring numbers are off.",
    });
    await page.getByText('Summarizing Your Recording Into Notes').waitFor();
    await shoot(page, 'regenerating');
    await editor(page).getByText('Written as call_note').waitFor({ timeout: 30_000 });

    await page.getByRole('button', { name: 'Recording options' }).click();
    await page.getByRole('menuitem', { name: 'History' }).click();
    const versions = page.getByRole('dialog', { name: 'Summary versions' });
    await expect
      .poll(() => versions.getByRole('listitem').allTextContents())
      .toEqual([expect.stringMatching(/Version 2Current$/), expect.stringMatching(/Version 1$/)]);
    await shoot(page, 'versions');
    await versions.getByRole('button', { name: /Version 1/ }).click();
    await editor(page).getByText('The sync feature ships first in Q3.').waitFor();
    await page.close();
  });
});
