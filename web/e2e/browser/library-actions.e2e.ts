// Deleting several recordings and importing files on the library page, in Chromium against
// the stand-in, as a member (personal list) and as an organisation's owner. Screenshots go
// to TOLVEK_SCREENSHOT_DIR (a temporary folder by default) for a person to look at.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, inject, it } from 'vitest';
import { StandinControl } from '../../../standin/src/harness.ts';
import { silentWav } from '../support/wav.ts';
import { launchChromium } from './browser.ts';
import { openLibrary, row, type LibraryUser } from './library-page.ts';
import { shotPath } from './screenshots.ts';

const app = inject('appOrigin');
const standin = new StandinControl(inject('standinOrigin'));
let browser: Browser;

beforeAll(async () => {
  browser = await launchChromium();
});
afterAll(() => browser?.close());
beforeEach(() => standin.reset());

const libraryAs = (uid: LibraryUser) => openLibrary(browser, standin, app, uid);

const toast = (page: Page, text: string) =>
  page.locator('[data-sonner-toast]').filter({ hasText: text });

async function chooseFromLibraryMenu(page: Page, item: string) {
  await page.getByRole('button', { name: 'Menu' }).click();
  await page.getByRole('menuitem', { name: item }).click();
}

async function deleteSelected(page: Page, titles: string[]) {
  await chooseFromLibraryMenu(page, 'Delete Multiple');
  await page.getByText('0 Selected').waitFor();
  for (const title of titles) await row(page, title).click();
  await page.screenshot({ path: shotPath('library-selection.png') });
  await page.getByRole('button', { name: 'Delete', exact: true }).click();
  const confirm = page.getByRole('dialog', {
    name: 'Are You Sure You Want To Delete The Summaries?',
  });
  await confirm.getByText(`${titles.length} Summaries will be deleted.`).waitFor();
  await confirm.getByRole('button', { name: 'Delete' }).click();
}

const recording = (id: string, title: string, hoursAgo: number) => {
  const at = new Date(Date.UTC(2025, 5, 1, 12) - hoursAgo * 3_600_000).toISOString();
  return { id, title, recordingAt: at, createdAt: at, duration: 600, tags: [] };
};

describe('deleting several recordings', () => {
  it('as a member: reports what was deleted, names the refusal and puts it back', async () => {
    const recordings = await standin.fixture<Record<string, unknown[]>>('recordings');
    await standin.setFixture('recordings', {
      ...recordings,
      'user-ben': [
        recording('ben-1', 'Kickoff with Fabrikam', 1),
        recording('ben-2', 'Pricing review', 2),
        recording('ben-3', 'Hiring sync', 3),
      ],
    });
    await standin.fault({ method: 'DELETE', path: '/api/v1/recordings/ben-2', status: 500 });
    const page = await libraryAs('user-ben');
    await row(page, 'Hiring sync').waitFor();

    await deleteSelected(page, ['Kickoff with Fabrikam', 'Pricing review', 'Hiring sync']);
    await toast(page, 'Deleted 2 recordings').waitFor();
    await toast(page, 'Failed to delete 1 recording').getByText('Pricing review').waitFor();
    await row(page, 'Pricing review').waitFor();
    expect(await row(page, 'Kickoff with Fabrikam').count()).toBe(0);
    expect(await row(page, 'Hiring sync').count()).toBe(0);
    const left = await standin.fixture<Record<string, { id: string }[]>>('recordings');
    expect(left['user-ben']?.map((item) => item.id)).toEqual(['ben-2']);
    await page.close();
  });

  // The organisation view lists every member's recordings, but the library changes them
  // through the user's own path: another member's recording is refused there.
  it('as an owner: renames and deletes through her own path', async () => {
    const page = await libraryAs('user-ada');
    await row(page, 'Design review: onboarding flow').waitFor();
    await row(page, 'Quarterly planning').click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Edit Title' }).click();
    await page.getByRole('textbox', { name: 'Title' }).fill('Quarterly planning, revised');
    await page.getByRole('button', { name: 'Save' }).click();
    await toast(page, 'Recording renamed successfully').waitFor();
    const puts = await standin.requests({ method: 'PUT' });
    expect(puts.map((request) => [request.path, request.status])).toEqual([
      ['/api/v1/recordings/5b1f0c2e-8d4a-4f7e-9c3b-2a6d1e0f4b71', 200],
    ]);

    await deleteSelected(page, ['Design review: onboarding flow', 'Quarterly planning, revised']);
    await toast(page, 'Deleted 1 recording').waitFor();
    await toast(page, 'Failed to delete 1 recording').waitFor();
    const deletes = await standin.requests({ method: 'DELETE' });
    expect(deletes.map((request) => [request.path, request.status]).sort()).toEqual([
      ['/api/v1/recordings/5b1f0c2e-8d4a-4f7e-9c3b-2a6d1e0f4b71', 200],
      ['/api/v1/recordings/e4d1b7a2-6c3f-4a9e-b8d2-5f1a0c7e9b34', 404],
    ]);
    await page.close();
  });
});

describe('importing files', () => {
  const files = ['Team standup.wav', 'customer_call-2025.wav', 'Interview.WAV'].map((name) => ({
    name,
    mimeType: 'audio/wav',
    buffer: silentWav(2),
  }));

  it('as a member: uploads three files chosen in the import dialog', async () => {
    const page = await libraryAs('user-ben');
    await row(page, 'Customer call with Northwind').waitFor();
    await chooseFromLibraryMenu(page, 'Import Recording');
    const dialog = page.getByRole('dialog', { name: 'Import Recording' });
    await dialog.getByText('Supports MP3, M4A, WAV, AAC, OGG, WEBM, FLAC').waitFor();
    await page.screenshot({ path: shotPath('library-import-dialog.png') });
    const chooser = page.waitForEvent('filechooser');
    await dialog.getByRole('button', { name: 'Browse Files' }).click();
    await (await chooser).setFiles(files);

    await toast(page, '3 file(s) uploaded successfully').waitFor();
    // The dialog fades out after its work is done.
    await dialog.waitFor({ state: 'detached' });
    const puts = await standin.requests({ method: 'PUT', prefix: '/storage/' });
    expect(puts.map((request) => request.status)).toEqual([200, 200, 200]);
    const created = await standin.requests({ method: 'POST', path: '/api/v1/recordings' });
    const bodies = created.map((request) => request.body as { title: string; duration: number });
    expect(bodies.map((body) => body.title).sort()).toEqual([
      'Imported: Customer Call 2025',
      'Imported: Interview',
      'Imported: Team Standup',
    ]);
    expect(bodies.every((body) => body.duration === 2)).toBe(true);
    await page.screenshot({ path: shotPath('library-processing.png') });
    await page.close();
  });

  it('as an owner: a file dropped on the page shows the overlay and is uploaded', async () => {
    const page = await libraryAs('user-ada');
    await row(page, 'Design review: onboarding flow').waitFor();
    const transfer = await page.evaluateHandle(
      ({ name, bytes }) => {
        const data = new DataTransfer();
        data.items.add(new File([new Uint8Array(bytes)], name, { type: 'audio/wav' }));
        return data;
      },
      { name: 'Board meeting.wav', bytes: [...silentWav(1)] },
    );
    await page.dispatchEvent('body', 'dragenter', { dataTransfer: transfer });
    await page.getByText('Drop Audio to Summarize Conversation').waitFor();
    await page.waitForTimeout(300);
    await page.screenshot({ path: shotPath('library-drop-overlay.png') });
    await page.dispatchEvent('body', 'drop', { dataTransfer: transfer });
    await page.getByTestId('file-drop-overlay').waitFor({ state: 'detached' });

    await toast(page, '1 file(s) uploaded successfully').waitFor();
    const [created] = await standin.requests({ method: 'POST', path: '/api/v1/recordings' });
    expect(created?.body).toMatchObject({ title: 'Imported: Board Meeting', duration: 1 });
    await page.close();
  });
});
