// The tasks page in Chromium against the stand-in: the list by day, the review panel and
// its picker, and sending a task to a connected service.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, inject, it } from 'vitest';
import { StandinControl } from '../../../standin/src/harness.ts';
import { connectService } from '../support/integrations-fixture.ts';
import { launchChromium, openPage } from './browser.ts';
import { shotPath } from './screenshots.ts';

const app = inject('appOrigin');
const standin = new StandinControl(inject('standinOrigin'));
let browser: Browser;

beforeAll(async () => {
  browser = await launchChromium();
});
afterAll(() => browser?.close());
beforeEach(() => standin.reset());

async function signedInPage(viewport?: { width: number; height: number }): Promise<Page> {
  const token = await standin.issueToken('user-ada');
  const page = await openPage(browser, {
    user: { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' },
    tokens: [token],
  });
  if (viewport) await page.setViewportSize(viewport);
  return page;
}

const toast = (page: Page, text: string) =>
  page.locator('[data-sonner-toast]').getByText(text, { exact: true });
const card = (page: Page, title: string) => page.getByRole('article', { name: title });

describe('tasks page', () => {
  it('lists tasks by day with their previews and finds an e-mail by its recipient', async () => {
    const page = await signedInPage();
    await page.goto(`${app}/app/tasks`);
    await card(page, 'Email Bo the budget summary').waitFor();
    const headings = await page.locator('[data-page="tasks"] section > h2').allTextContents();
    expect(headings).toEqual(['Saturday, Dec 12', 'Friday, Dec 11']);
    await expect
      .poll(() => card(page, 'Tell Cy the demo moved').textContent())
      .toContain('the customer demo moved to Thursday');
    await page.screenshot({ path: shotPath('tasks-page.png') });

    await page.getByLabel('Search actions').fill('FINANCE@example');
    await expect.poll(() => page.getByRole('article').count()).toBe(1);
    await page.getByLabel('Search actions').fill('nothing like this');
    await page.getByText('No actions match your search.').waitFor();
    await page.close();
  });

  it('reports the export and keeps the task when it cannot be completed afterwards', async () => {
    await connectService(standin, 'todoist');
    await standin.fault({
      method: 'PATCH',
      path: '/api/v1/global-action-items/task-reminder-invoice/complete',
      status: 500,
      body: { error: 'database down' },
    });
    const page = await signedInPage();
    await page.goto(`${app}/app/tasks`);
    await card(page, 'Check the supplier invoice').click({ button: 'right' });
    const menu = page.getByRole('menu', { name: 'Action item options' });
    await menu.getByRole('menuitem', { name: 'Export to Todoist' }).waitFor();
    expect(await menu.getByRole('menuitem', { name: 'Export to ClickUp' }).count()).toBe(0);
    await page.screenshot({ path: shotPath('tasks-context-menu.png') });
    await menu.getByRole('menuitem', { name: 'Export to Todoist' }).click();

    await toast(page, 'Exported to Todoist').waitFor();
    await toast(page, "Action sent, but we couldn't remove it from the list.").waitFor();
    await card(page, 'Check the supplier invoice').waitFor();
    const exported = await standin.requests({
      method: 'POST',
      path: '/api/v2/integrations/todoist/export',
    });
    expect(exported.map((request) => request.body)).toEqual([
      { action_item_ids: ['task-reminder-invoice'] },
    ]);
    await page.close();
  });

  it('deleting the only task of a day removes the day, and a failed delete puts it back', async () => {
    const page = await signedInPage();
    await page.goto(`${app}/app/tasks`);
    await standin.fault({
      method: 'DELETE',
      path: '/api/v1/global-action-items/task-message-cy',
      status: 500,
      times: 1,
    });
    await card(page, 'Tell Cy the demo moved').click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Delete' }).click();
    await toast(page, 'Failed to delete').waitFor();
    await card(page, 'Tell Cy the demo moved').waitFor();

    for (const title of ['Tell Cy the demo moved', 'Check the supplier invoice']) {
      await card(page, title).click({ button: 'right' });
      await page.getByRole('menuitem', { name: 'Delete' }).click();
    }
    await expect
      .poll(() => page.locator('[data-page="tasks"] section > h2').allTextContents())
      .toEqual(['Saturday, Dec 12']);
    await page.close();
  });

  it('reviews a reminder in a dialog on a narrow window and saves a picked and a cleared due date', async () => {
    const page = await signedInPage({ width: 900, height: 800 });
    await page.goto(`${app}/app/tasks`);
    await card(page, 'Finish the roadmap deck').getByRole('button', { name: 'Review' }).click();
    const dialog = page.getByRole('dialog', { name: 'Review' });
    await dialog.getByText('Dec 18 at 9:00 AM').first().waitFor();
    await dialog.getByText('Medium Priority').waitFor();
    await dialog.getByText('Connect integrations in Settings').waitFor();

    await dialog.getByRole('switch', { name: 'Edit reminder' }).click();
    await dialog.getByRole('button', { name: /Dec 18 at 9:00 AM/ }).click();
    const picker = page.getByRole('dialog', { name: 'Choose date and time' });
    await picker.getByText('December 2026').waitFor();
    await picker.getByLabel('Hour').selectOption('12');
    await picker.locator('[data-day="24"]').click();
    await page.screenshot({ path: shotPath('tasks-review-picker.png') });
    await picker.getByRole('button', { name: 'Done' }).click();
    await dialog.getByText('Dec 24 at 12:00 AM').first().waitFor();
    const dueSent = async () =>
      (
        await standin.requests({
          method: 'PATCH',
          path: '/api/v1/global-action-items/task-reminder-deck',
        })
      ).map((request) => (request.body as { dueDate?: string | null }).dueDate);
    // Each change is saved as it is made: the hour on the 18th, then the 24th.
    await expect.poll(dueSent).toHaveLength(2);
    const picked = (await dueSent())[1]!;
    const local = await page.evaluate((iso) => {
      const date = new Date(iso);
      return [date.getDate(), date.getHours(), date.getMinutes()];
    }, picked);
    expect(local).toEqual([24, 0, 0]);

    await dialog.getByRole('button', { name: 'Clear date' }).click();
    await expect.poll(async () => (await dueSent()).slice(1)).toEqual([picked, null]);
    await page.close();
  });

  it('sends a message from the side panel of a wide window', async () => {
    await connectService(standin, 'linear');
    const page = await signedInPage({ width: 1440, height: 900 });
    await page.goto(`${app}/app/tasks`);
    await card(page, 'Tell Cy the demo moved').getByRole('button', { name: 'Review' }).click();
    const panel = page.getByRole('complementary', { name: 'Review' });
    await panel
      .getByText('Hi Cy, the customer demo moved to Thursday at 2 PM. Can you still join?')
      .waitFor();
    // The meeting the task came from, by its recording's title.
    await panel.getByRole('button', { name: 'Daily highlights' }).waitFor();
    await page.waitForTimeout(400);
    await page.screenshot({ path: shotPath('tasks-side-review.png') });
    await panel.getByRole('button', { name: 'Linear' }).click();
    await toast(page, 'Exported to Linear').waitFor();
    await expect.poll(() => card(page, 'Tell Cy the demo moved').count()).toBe(0);
    await page.close();
  });
});
