// The recording workspace in Chromium against the stand-in: its header (inline edits, the
// calendar link, labels, the series), delete with its undo, the summary's saving through
// failures, and the processing states. Screenshots go to TOLVEK_SCREENSHOT_DIR.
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
// Ada owns her organisation, so her changes go by the organisation's path.
const PLANNING_PATH = `/api/v1/organization/org-north/recordings/${PLANNING}`;

type Recordings = Record<string, Array<Record<string, unknown>>>;

beforeAll(async () => {
  browser = await launchChromium();
});
afterAll(() => browser?.close());
beforeEach(() => standin.reset());

async function workspace(id: string): Promise<Page> {
  const page = await openPage(browser, { user: ADA, tokens: [await standin.issueToken(ADA.uid)] });
  await page.goto(`${app}/app/recordings/${id}`);
  await page.locator(`[data-recording-id="${id}"]`).waitFor();
  return page;
}

const shoot = screenshotTaker({ prefix: 'workspace-' });

async function waitFor<T>(
  what: string,
  probe: () => Promise<T | undefined>,
  timeoutMs = 15_000,
): Promise<T> {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const value = await probe();
    if (value !== undefined) return value;
    if (Date.now() > until) throw new Error(`Timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

async function storedRecording(uid: string, id: string) {
  const recordings = await standin.fixture<Recordings>('recordings');
  return recordings[uid]?.find((recording) => recording.id === id);
}

describe('the recording header', () => {
  it('edits the title and description in place, sending nothing for an unchanged title', async () => {
    const page = await workspace(PLANNING);
    await page.getByText('Previous meetings in this series').waitFor();
    await page.getByText('1 previous meeting', { exact: true }).waitFor();
    await page.getByRole('button', { name: 'Show' }).click();
    await page.getByText('The team closed Q2 planning: the importer ships first.').waitFor();
    // Action items are the non-empty lines, trimmed.
    await page.getByText('Book the design review', { exact: true }).waitFor();
    await shoot(page, 'completed');
    await standin.clearRequests();

    await page.getByRole('button', { name: 'Edit title' }).click();
    await page
      .getByRole('textbox', { name: 'Title' })
      .fill('  Quarterly planning with the product team ');
    await page.keyboard.press('Enter');
    await page.getByRole('button', { name: 'Edit title' }).click();
    await page.getByRole('textbox', { name: 'Title' }).fill('');
    await page.keyboard.press('Enter');
    await page.getByRole('button', { name: 'Edit description' }).click();
    await page.getByRole('textbox', { name: 'Description' }).fill('   ');
    await page.keyboard.press('Escape');
    await page.getByText('Add a description...').waitFor();

    const puts = await waitFor('the description to be saved', async () => {
      const found = await standin.requests({ method: 'PUT', path: PLANNING_PATH });
      return found.length > 0 ? found : undefined;
    });
    expect(puts.map((request) => request.body)).toEqual([
      { title: 'Quarterly planning with the product team', description: null },
    ]);
    expect((await storedRecording('user-ada', PLANNING))?.description).toBeNull();

    await standin.fault({
      method: 'PUT',
      path: PLANNING_PATH,
      status: 500,
      body: { error: 'Service unavailable' },
      times: 1,
    });
    await page.getByRole('button', { name: 'Edit title' }).click();
    await page.getByRole('textbox', { name: 'Title' }).fill('Renamed in place');
    await page.keyboard.press('Enter');
    await page.getByText('Service unavailable').waitFor();
    await page
      .getByRole('button', { name: 'Edit title' })
      .filter({ hasText: 'Quarterly planning with the product team' })
      .waitFor();
    await page.close();
  });

  it('links a calendar event from those around the recording, and puts the old link back when refused', async () => {
    const page = await workspace(PLANNING);
    await page.getByRole('button', { name: 'Link Calendar Event' }).click();
    const options = page.getByRole('option');
    await options.first().waitFor();
    // Earliest first, and only those within three hours of the recording.
    expect(await options.allInnerTexts()).toEqual([
      expect.stringContaining('Team standup'),
      expect.stringContaining('Quarterly planning'),
      expect.stringContaining('Design sync'),
    ]);
    const [search] = await standin.requests({
      method: 'GET',
      path: '/api/v1/calendar/events/by-range',
    });
    expect(search?.query).toEqual({
      from: '2025-06-12T06:30:00.000Z',
      to: '2025-06-12T12:30:00.000Z',
      includeAll: 'true',
      provider: 'all',
    });
    await shoot(page, 'calendar-picker');
    await options.filter({ hasText: 'Quarterly planning' }).click();
    await page.getByRole('button', { name: 'Attach Event' }).click();
    await page.getByText('Calendar event linked to conversation').waitFor();
    await page.locator('[data-linked-event="evt-planning"]').waitFor();
    const stored = await storedRecording('user-ada', PLANNING);
    expect(
      (stored?.detail as { recording: { calendarEventId: string } }).recording.calendarEventId,
    ).toBe('evt-planning');

    await standin.fault({
      method: 'PUT',
      path: PLANNING_PATH,
      status: 500,
      body: { error: 'Calendar is read-only' },
      times: 1,
    });
    await page.getByRole('button', { name: 'Change', exact: true }).click();
    await options.filter({ hasText: 'Design sync' }).click();
    await page.getByRole('button', { name: 'Attach Event' }).click();
    await page.getByText('Calendar is read-only').waitFor();
    await page.locator('[data-linked-event="evt-planning"]').waitFor();
    await page.getByText('Quarterly planning', { exact: true }).waitFor();
    await page.close();
  });

  it('adds and removes labels on the recording', async () => {
    const page = await workspace(PLANNING);
    await page.getByRole('button', { name: 'Select Labels' }).click();
    await page.getByRole('button', { name: 'Add Label' }).click();
    await page.getByPlaceholder('Label name').fill('Roadmap');
    await page.keyboard.press('Enter');
    await page.getByText('Label created').waitFor();
    await page.getByRole('button', { name: 'Remove Roadmap label' }).waitFor();
    await waitFor('the label on the recording', async () => {
      const added = await standin.requests({
        method: 'POST',
        path: `/api/v1/tags/recordings/${PLANNING}`,
      });
      return added.length > 0 || undefined;
    });
    await page.keyboard.press('Escape');
    await page.getByRole('button', { name: 'Remove Planning label' }).click();
    await page
      .getByRole('button', { name: 'Remove Planning label' })
      .waitFor({ state: 'detached' });
    await waitFor('the label off the recording', async () => {
      const removed = await standin.requests({
        method: 'DELETE',
        prefix: `/api/v1/tags/recordings/${PLANNING}/`,
      });
      return removed.length > 0 || undefined;
    });
    await page.close();
  });
});

describe('the workspace', () => {
  it('goes back to the library at once on delete, and brings the recording back when the service refuses', async () => {
    const page = await openPage(browser, {
      user: ADA,
      tokens: [await standin.issueToken(ADA.uid)],
    });
    await page.goto(`${app}/app`);
    await page
      .getByRole('row')
      .filter({ hasText: 'Quarterly planning with the product team' })
      .click();
    await page.locator(`[data-recording-id="${PLANNING}"]`).waitFor();
    await standin.fault({
      method: 'DELETE',
      path: PLANNING_PATH,
      status: 500,
      body: { error: 'boom' },
      delayMs: 400,
    });

    await page.getByRole('button', { name: 'Recording options' }).click();
    await page.getByRole('menuitem', { name: 'Delete Summary' }).click();
    await page
      .getByRole('dialog', { name: 'Delete recording' })
      .getByRole('button', { name: 'Delete' })
      .click();
    await page.locator('[data-page="app-home"]').waitFor();
    await page.getByText('Failed to delete recording. It has been restored.').waitFor();
    await page
      .getByRole('row')
      .filter({ hasText: 'Quarterly planning with the product team' })
      .waitFor();
    expect(new URL(page.url()).pathname).toBe('/app');
    expect(await storedRecording('user-ada', PLANNING)).toBeDefined();
    await page.close();
  });

  it('keeps a summary edit through two failed saves and ends with the service holding the last text', async () => {
    const page = await workspace(PLANNING);
    const editor = page
      .locator('[data-tab-panel="summary"]')
      .locator('textarea, [contenteditable="true"]')
      .first();
    await editor.waitFor();
    await standin.fault({
      method: 'PATCH',
      path: '/api/v1/summarize/sum-1/markdown',
      status: 503,
      body: { error: 'busy' },
      times: 2,
    });
    const patches = () =>
      standin.requests({ method: 'PATCH', path: '/api/v1/summarize/sum-1/markdown' });

    await editor.click();
    await page.keyboard.press('Control+End');
    await page.keyboard.type(' First.');
    await page.getByText("Couldn't save your changes yet - retrying").waitFor();
    await waitFor('the first failed save', async () =>
      (await patches()).length === 1 ? true : undefined,
    );
    await page.keyboard.type(' Second.');
    await waitFor('the second failed save', async () =>
      (await patches()).length === 2 ? true : undefined,
    );
    await shoot(page, 'summary-unsynced');

    // The window regaining focus sends what is still unsynced.
    await page.evaluate(() => window.dispatchEvent(new Event('focus')));
    const sent = await waitFor('the retried save', async () => {
      const all = await patches();
      return all.length === 3 ? all : undefined;
    });
    expect(sent.map((request) => request.status)).toEqual([503, 503, 200]);
    const last = (sent[2]?.body as { markdown: string }).markdown;
    expect(last.endsWith('Two engineers join the sync team. First. Second.')).toBe(true);
    const stored = await storedRecording('user-ada', PLANNING);
    const version = (
      stored?.detail as { summarizations: Record<string, { v2: { summary: unknown } }> }
    ).summarizations['sum-1'];
    expect(version?.v2.summary).toEqual({ markdown: last });
    await page.close();
  });

  it('manages the speakers a summary names: a click on a name opens them, a new name is added, a listed one only closes them', async () => {
    const page = await workspace(PLANNING);
    const panel = page.locator('[data-tab-panel="summary"]');
    await panel.getByText('Jonas Berg').click();
    const picker = page.getByRole('dialog').filter({
      hasText: 'Manage speakers referenced in this summary',
    });
    await picker.waitFor();
    await picker.getByText('Maya Chen').waitFor();
    await shoot(page, 'summary-speakers');
    const created = () =>
      standin.requests({ method: 'POST', path: `/api/v2/transcript-edit/${PLANNING}/speaker` });

    await picker.getByLabel('Search speakers').fill('Lena Park');
    await picker.getByText('Assign as ‘Lena Park’').click();
    await picker.waitFor({ state: 'detached' });
    await waitFor('the new speaker', async () =>
      (await created()).length === 1 ? true : undefined,
    );

    // Choosing a listed speaker only closes the list.
    await panel.getByText('Jonas Berg').click();
    await picker.getByText('Maya Chen').click();
    await picker.waitFor({ state: 'detached' });
    await page.waitForTimeout(500);
    expect(await created()).toHaveLength(1);
    await page.close();
  });

  it('shows a fresh upload as processing, and a highlights recording with two tabs and no audio download', async () => {
    const recordings = await standin.fixture<Recordings>('recordings');
    const now = new Date().toISOString();
    recordings['user-ada'].push({
      id: 'fresh-upload',
      title: 'Fresh upload',
      recordingAt: now,
      createdAt: now,
      duration: 42,
      tags: [],
      detail: { recording: {}, metadata: {} },
    });
    await standin.setFixture('recordings', recordings);
    const page = await workspace('fresh-upload');
    await page.locator('[data-processing="true"]').waitFor();
    await page.getByText('Summarizing Your Recording Into Notes').waitFor();
    await shoot(page, 'processing');
    // The page asks again while it waits.
    await waitFor(
      'a refetch',
      async () => {
        const reads = await standin.requests({
          method: 'GET',
          path: '/api/v1/organization/org-north/recordings/fresh-upload',
        });
        return reads.length >= 2 || undefined;
      },
      12_000,
    );
    await page.close();

    const highlights = await workspace('daily-highlights-2025-06-09');
    await highlights.getByRole('tab').first().waitFor();
    expect(await highlights.getByRole('tab').allInnerTexts()).toEqual(['Summary', 'Actions']);
    await highlights.getByRole('button', { name: 'Recording options' }).click();
    await highlights.getByRole('menuitem', { name: 'Download Conversation' }).waitFor();
    expect(await highlights.getByRole('menuitem', { name: 'Download Audio' }).count()).toBe(0);
    await shoot(highlights, 'highlights');
    await highlights.close();
  });
});
