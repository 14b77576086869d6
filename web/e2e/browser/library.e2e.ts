// The library in Chromium against the stand-in: paging, the organisation list with its
// filters in the address, labels, the change feed and search. Screenshots go to
// TOLVEK_SCREENSHOT_DIR (a temporary folder by default) for a person to look at.
import type { Browser } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, inject, it } from 'vitest';
import { StandinControl } from '../../../standin/src/harness.ts';
import { launchChromium } from './browser.ts';
import { openLibrary, row, type LibraryUser } from './library-page.ts';
import { titleBarShade } from './title-bar.ts';
import { screenshotTaker } from './screenshots.ts';

const app = inject('appOrigin');
const standinOrigin = inject('standinOrigin');
const standin = new StandinControl(standinOrigin);
let browser: Browser;

beforeAll(async () => {
  browser = await launchChromium();
});
afterAll(() => browser?.close());
beforeEach(() => standin.reset());

const libraryAs = (uid: LibraryUser, path?: string) =>
  openLibrary(browser, standin, app, uid, path);

const shoot = screenshotTaker({ prefix: 'library-' });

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

function manyRecordings(count: number) {
  return Array.from({ length: count }, (_, index) => {
    const at = new Date(Date.UTC(2025, 5, 1, 12) - index * 3_600_000).toISOString();
    return {
      id: `bulk-${String(index).padStart(4, '0')}`,
      title: `Bulk recording ${index}`,
      recordingAt: at,
      createdAt: at,
      duration: 60 + index,
      tags: [],
    };
  });
}

describe('the library', () => {
  it('pages past 250 as the list is scrolled, rendering only rows near the view', async () => {
    const recordings = await standin.fixture<Record<string, unknown[]>>('recordings');
    await standin.setFixture('recordings', { ...recordings, 'user-ben': manyRecordings(300) });
    const page = await libraryAs('user-ben');
    await row(page, 'Bulk recording 0').first().waitFor();
    expect(await page.getByRole('row').count()).toBeLessThan(60);
    await shoot(page, 'loaded');

    const scroller = page.getByTestId('library-scroll');
    await waitFor('the second page', async () => {
      await scroller.evaluate((element) => element.scrollTo(0, element.scrollHeight));
      const pages = await standin.requests({ method: 'GET', path: '/api/v1/recordings' });
      return pages.some((request) => request.query['cursor'] === '250') || undefined;
    });
    await waitFor('the last recording', async () => {
      await scroller.evaluate((element) => element.scrollTo(0, element.scrollHeight));
      return (await row(page, 'Bulk recording 299').count()) > 0 || undefined;
    });
    const pages = await standin.requests({ method: 'GET', path: '/api/v1/recordings' });
    expect(pages.map((request) => request.query['limit'])).toEqual(['250', '250']);
    await page.close();
  });

  it('shows an owner the organisation list with its filters in the address', async () => {
    const page = await libraryAs('user-ada', '/app?recordedBy=user-cy&keep=1');
    await row(page, 'Design review: onboarding flow').waitFor();
    await page.getByText('Filters (1)').waitFor();
    expect(await row(page, 'Quarterly planning').count()).toBe(0);
    const [listed] = await standin.requests({
      method: 'GET',
      path: '/api/v1/organization/org-north/recordings',
    });
    expect(listed?.query).toMatchObject({ recordedBy: 'user-cy', limit: '250' });
    await shoot(page, 'organisation-filtered');

    await page.getByRole('button', { name: 'Recorded By' }).click();
    await page.getByRole('button', { name: 'Any', exact: true }).click();
    await row(page, 'Quarterly planning with the product team').waitFor();
    expect(new URL(page.url()).search).toBe('?keep=1');
    await page.getByText('Filters (5)').waitFor();
    expect(await page.getByText('Recorded By').count()).toBeGreaterThan(1);
    await shoot(page, 'organisation');
    await page.close();
  });

  it('creates and renames labels, refusing a name taken in another letter case, and puts back a refused delete', async () => {
    const page = await libraryAs('user-ben');
    await row(page, 'Customer call with Northwind').waitFor();
    await page.getByRole('button', { name: 'Filter' }).click();
    await page.getByRole('button', { name: 'Label' }).click();
    await page.getByRole('button', { name: 'Add Label' }).click();
    await page.getByPlaceholder('Label name').fill('Sales');
    await page.keyboard.press('Enter');
    await page.getByText('Label created').waitFor();
    await page.getByRole('button', { name: 'Add Label' }).click();
    await page.getByPlaceholder('Label name').fill('Renewals');
    await page.getByRole('button', { name: 'Add', exact: true }).click();
    await page.getByText('Renewals').waitFor();

    await page.getByRole('button', { name: 'Options for Renewals' }).click();
    await page.getByRole('menuitem', { name: 'Rename' }).click();
    await page.getByRole('textbox', { name: 'Label name' }).fill('SALES');
    await page.keyboard.press('Enter');
    await page.getByText('Label already exists').waitFor();
    expect(await standin.requests({ method: 'PATCH', prefix: '/api/v1/tags/' })).toHaveLength(0);
    await page.getByRole('textbox', { name: 'Label name' }).fill('Upsells');
    await page.getByRole('button', { name: 'Save' }).click();
    await page.getByText('Label renamed').waitFor();
    await shoot(page, 'labels');

    await standin.fault({
      method: 'DELETE',
      path: '/api/v1/tags/*',
      status: 500,
      body: { error: 'boom' },
    });
    await page.getByRole('button', { name: 'Options for Sales' }).click();
    await page.getByRole('menuitem', { name: 'Delete' }).click();
    await page.getByText('Failed to delete label').waitFor();
    await page.getByText('Sales', { exact: true }).waitFor();
    const tags = await standin.fixture<Record<string, { name: string }[]>>('tags');
    expect(tags['user-ben'].map((tag) => tag.name).sort()).toEqual(['Sales', 'Upsells']);

    // Escape steps back out of the labels, then closes the popover.
    await page.keyboard.press('Escape');
    await page.getByRole('button', { name: 'Label' }).waitFor();
    await page.keyboard.press('Escape');
    await page.getByRole('button', { name: 'Label' }).waitFor({ state: 'detached' });
    await page.close();
  });

  it('drops a recording deleted elsewhere, through the change feed', async () => {
    const page = await libraryAs('user-ben');
    await row(page, 'Customer call with Northwind').waitFor();
    // The first read of the feed only sets where it starts.
    await waitFor(
      'the feed to be read',
      async () =>
        (await standin.requests({ method: 'POST', prefix: '/v1/projects/' })).length > 0 ||
        undefined,
    );
    const response = await fetch(
      `${standinOrigin}/api/v1/recordings/0a9c3f71-5e2d-4b86-a1f4-7c8e9d2b6a05`,
      {
        method: 'DELETE',
        headers: { Authorization: `Bearer ${await standin.issueToken('user-ben')}` },
      },
    );
    expect(response.status).toBe(200);
    await row(page, 'Customer call with Northwind').waitFor({ state: 'detached', timeout: 15_000 });
    await shoot(page, 'empty');
    await page.close();
  });

  it('searches once per settled query and shows what the service found', async () => {
    const page = await libraryAs('user-ben');
    await row(page, 'Customer call with Northwind').waitFor();
    await standin.clearRequests();
    const field = page
      .getByRole('searchbox', { name: 'Search Summaries' })
      .or(page.getByLabel('Search Summaries'));
    await field.pressSequentially('north', { delay: 40 });
    await page.locator('mark').filter({ hasText: 'North' }).waitFor();
    await page.waitForTimeout(600);
    const searches = await standin.requests({ method: 'GET', path: '/api/v1/search' });
    expect(searches.map((request) => request.query)).toEqual([
      { q: 'north', searchType: 'hybrid_semantic', sort: 'relevance', limit: '100' },
    ]);
    await field.fill('nothing like this');
    await page.getByText('No Results Found').waitFor();
    await page.getByText('No recordings match "nothing like this"').waitFor();
    await shoot(page, 'no-results');
    await page.close();
  });
  it('renames a recording, and restores it when the service refuses its deletion', async () => {
    const page = await libraryAs('user-ben');
    const title = 'Customer call with Northwind';
    await row(page, title).click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Edit Title' }).click();
    // The title bar darkens with the page under the dialog, and comes back with it.
    await expect.poll(() => titleBarShade(page)).toBe('1');
    await page.getByRole('textbox', { name: 'Title' }).fill('Northwind renewal call');
    await page.getByRole('button', { name: 'Save' }).click();
    await page.getByText('Recording renamed successfully').waitFor();
    await expect.poll(() => titleBarShade(page)).toBe('0');
    await row(page, 'Northwind renewal call').waitFor();
    const [renamed] = await standin.requests({ method: 'PUT', prefix: '/api/v1/recordings/' });
    expect(renamed?.body).toEqual({ title: 'Northwind renewal call' });

    await standin.fault({
      method: 'DELETE',
      path: '/api/v1/recordings/*',
      status: 500,
      body: { error: 'boom' },
    });
    await row(page, 'Northwind renewal call').click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Delete Summary' }).click();
    await page
      .getByRole('dialog', { name: 'Delete recording' })
      .getByRole('button', { name: 'Delete' })
      .click();
    await page.getByText('Failed to delete recording. It has been restored.').waitFor();
    await row(page, 'Northwind renewal call').waitFor();
    await page.close();
  });
});
