// The settings sections in Chromium against the stand-in. Screenshots go to
// TOLVEK_SCREENSHOT_DIR (a temporary folder by default) for a person to look at.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, inject, it } from 'vitest';
import { StandinControl } from '../../../standin/src/harness.ts';
import { launchChromium, openPage } from './browser.ts';
import { screenshotTaker } from './screenshots.ts';

const app = inject('appOrigin');
const standin = new StandinControl(inject('standinOrigin'));
let browser: Browser;

beforeAll(async () => {
  browser = await launchChromium();
});
afterAll(() => browser?.close());
beforeEach(() => standin.reset());

async function settingsPage(section: string): Promise<Page> {
  const page = await openPage(browser, {
    user: { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' },
    tokens: [await standin.issueToken('user-ada')],
  });
  await page.goto(`${app}/app/settings${section ? `/${section}` : ''}`);
  await page.locator('[data-page="settings"]').waitFor();
  return page;
}

const shot = screenshotTaker({ prefix: 'settings-', settleMs: 0 });
const toast = (page: Page, text: string) =>
  page.locator('[data-sonner-toast]').getByText(text).waitFor();

describe('settings in Chromium', () => {
  it('shows Auto Transcript on when unset, sends false on a click, and rolls back a refused change', async () => {
    const page = await settingsPage('summary');
    const autoTranscript = page.getByRole('switch', { name: 'Auto Transcript' });
    await page.getByText('Meeting note').waitFor();
    await expect.poll(() => autoTranscript.getAttribute('aria-checked')).toBe('true');
    await shot(page, 'summary');

    await autoTranscript.click();
    await expect.poll(() => autoTranscript.getAttribute('aria-checked')).toBe('false');
    const [patch] = await standin.requests({
      method: 'PATCH',
      path: '/api/v1/settings/autoTranscription',
    });
    expect(patch?.body).toEqual({ value: false });

    await standin.fault({
      method: 'PATCH',
      path: '/api/v1/settings/autoTagGeneration',
      status: 500,
      delayMs: 300,
    });
    const autoTags = page.getByRole('switch', { name: 'Auto Tag Generation' });
    await autoTags.click();
    await expect.poll(() => autoTags.getAttribute('aria-checked')).toBe('false');
    await expect.poll(() => autoTags.getAttribute('aria-checked')).toBe('true');
    await page.close();
  });

  it('picks a model and opens the profile editor from a link, keeping the other query keys', async () => {
    const page = await settingsPage('summary?open=user-profile&from=chat');
    await page.getByRole('dialog', { name: 'User Profile' }).waitFor();
    expect(new URL(page.url()).search).toBe('?from=chat');
    await page.getByText('Current version: 2').waitFor();
    await shot(page, 'profile');
    await page.getByRole('button', { name: 'Close' }).click();

    await page.getByRole('button', { name: /^Model/ }).click();
    await page.getByRole('button', { name: /Claude Sonnet 4.5/ }).click();
    await page.getByRole('button', { name: /^Model.*Claude Sonnet 4.5/ }).waitFor();
    const [patch] = await standin.requests({
      method: 'PATCH',
      path: '/api/v1/settings/selectedModel',
    });
    expect(patch?.body).toEqual({ value: 'claudeSonnet45' });
    await page.close();
  });

  it('creates a template that becomes the theme, refuses its name twice, and deletes it after a confirmation', async () => {
    const page = await settingsPage('summary');
    const themeRow = page.getByRole('button', { name: /^Summary Theme/ });
    await themeRow.click();
    const picker = page.getByRole('dialog', { name: 'Summary Theme' });
    await picker.getByPlaceholder('Search...').fill('zzz');
    await expect
      .poll(() => picker.getByRole('button').allTextContents())
      .toEqual(['', 'Create new template']);
    await picker.getByPlaceholder('Search...').fill('');
    await picker.getByRole('button', { name: 'Create new template' }).click();

    const editor = page.getByRole('dialog', { name: 'Create new template' });
    const create = editor.getByRole('button', { name: 'Create template' });
    await editor.getByPlaceholder('e.g. Sales call').fill('Retro');
    await editor.getByLabel('Section 1 title').fill('   ');
    await editor.getByLabel('Section 1 instructions').fill('What went well');
    expect(await create.isDisabled()).toBe(true);
    await editor.getByLabel('Section 1 title').fill('Wins');
    await shot(page, 'template-editor');
    await create.click();
    await toast(page, 'Template created');
    await page.getByRole('button', { name: /^Summary Theme.*Retro/ }).waitFor();
    const [created] = await standin.requests({ method: 'POST', path: '/api/v1/custom-templates' });
    expect(created?.body).toMatchObject({
      name: 'Retro',
      generate_action_items: true,
      generate_mind_map: false,
    });

    await picker.getByRole('button', { name: 'Create new template' }).click();
    await editor.getByPlaceholder('e.g. Sales call').fill(' retro ');
    await editor.getByLabel('Section 1 title').fill('A');
    await editor.getByLabel('Section 1 instructions').fill('B');
    await create.click();
    await toast(page, 'A template with this name already exists');
    await editor.getByRole('button', { name: 'Cancel' }).click();

    page.once('dialog', (dialog) => {
      expect(dialog.message()).toBe('Delete template "Retro"? This action cannot be undone.');
      void dialog.accept();
    });
    const retro = picker
      .locator('div')
      .filter({ hasText: /^Retro/ })
      .last();
    await retro.getByRole('button', { name: 'Template actions' }).click();
    await picker.getByRole('menuitem', { name: 'Delete template' }).click();
    await toast(page, 'Template deleted');
    await page.getByRole('button', { name: /^Summary Theme.*Auto Detect/ }).waitFor();
    await page.close();
  });

  it('restores a recording into the library, and brings an item back when the restore fails', async () => {
    const page = await settingsPage('trash');
    await page.getByText('2 items').waitFor();
    await page.getByText('Untitled Recording').waitFor();
    await shot(page, 'trash');

    await standin.fault({
      method: 'POST',
      path: '/api/v1/recycle-bin/recordings/rec-untitled/restore',
      status: 500,
    });
    await page
      .getByRole('listitem')
      .filter({ hasText: 'Untitled Recording' })
      .getByRole('button', { name: 'Restore' })
      .click();
    await toast(page, 'Failed to restore recording');
    await page.getByText('Untitled Recording').waitFor();

    await page
      .getByRole('listitem')
      .filter({ hasText: 'Roadmap review' })
      .getByRole('button', { name: 'Restore' })
      .click();
    await toast(page, 'Recording restored');
    await page.getByText('1 items').waitFor();
    const token = await standin.issueToken('user-ada');
    const library = (await (
      await fetch(`${inject('standinOrigin')}/api/v1/recordings?limit=250`, {
        headers: { Authorization: `Bearer ${token}` },
      })
    ).json()) as { data: { id: string }[] };
    expect(library.data.map((recording) => recording.id)).toContain('rec-roadmap');
    await page.close();
  });

  it('shows a created API key once and keeps it in no storage of the page', async () => {
    const page = await settingsPage('api-keys');
    await page.getByText('Zapier').waitFor();
    await page.getByRole('button', { name: 'Create Key' }).click();
    await page.getByLabel('Key Name').fill('  CI pipeline ');
    await page.getByRole('dialog').getByRole('button', { name: 'Create Key' }).click();
    const dialog = page.getByRole('dialog', { name: 'API Key Created' });
    const secret = (await dialog.locator('code').textContent()) ?? '';
    expect(secret).toMatch(/^tvk_/);
    await shot(page, 'api-key-created');
    await dialog.getByRole('button', { name: 'Done' }).click();
    await page.getByText('CI pipeline').waitFor();

    const stored = await page.evaluate(async () => {
      const everything: unknown[] = [
        { ...localStorage },
        { ...sessionStorage },
        document.cookie,
        document.body.innerHTML,
      ];
      for (const { name } of await indexedDB.databases()) {
        if (!name) continue;
        const db = await new Promise<IDBDatabase>((resolve, reject) => {
          const request = indexedDB.open(name);
          request.onsuccess = () => resolve(request.result);
          request.onerror = () => reject(request.error ?? new Error('IndexedDB open failed'));
        });
        for (const store of db.objectStoreNames) {
          const rows = await new Promise<unknown[]>((resolve) => {
            const request = db.transaction(store).objectStore(store).getAll();
            request.onsuccess = () => resolve(request.result);
          });
          everything.push(rows);
        }
        db.close();
      }
      return JSON.stringify(everything);
    });
    expect(stored).not.toContain(secret);
    await page.close();
  });

  it('rolls back a refused role change and refuses an address already invited without a request', async () => {
    const page = await settingsPage('organization');
    const role = page.getByLabel('Role of Ben Okafor');
    await role.waitFor();
    await shot(page, 'team');

    await standin.fault({
      method: 'PATCH',
      path: '/api/v1/organization/org-north/members/user-ben',
      status: 500,
    });
    await role.selectOption('admin');
    await toast(page, 'Failed to update role');
    await expect.poll(() => role.inputValue()).toBe('member');

    await page.getByRole('button', { name: 'Invite Users' }).click();
    const field = page.getByLabel('Email address');
    await field.fill('cleo@example.com');
    await field.press('Enter');
    await toast(page, 'Invite sent');
    await field.fill(' Cleo@Example.COM ');
    await field.press('Enter');
    await toast(page, 'Invite already sent to this email');
    const invites = await standin.requests({
      method: 'POST',
      path: '/api/v1/organization/org-north/invites',
    });
    expect(invites).toHaveLength(1);
    await page.close();
  });

  it('signs out from the settings to the sign-in page with the local tables empty', async () => {
    const page = await settingsPage('');
    await page.evaluate(async () => {
      const db = await new Promise<IDBDatabase>((resolve, reject) => {
        const request = indexedDB.open('tolvek-app', 1);
        request.onupgradeneeded = () => {
          request.result.createObjectStore('recordings', { keyPath: 'id' });
          request.result.createObjectStore('recording-details', { keyPath: 'id' });
          request.result.createObjectStore('meetings', { keyPath: 'id' });
        };
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error ?? new Error('IndexedDB open failed'));
      });
      await new Promise((resolve) => {
        const write = db.transaction('recordings', 'readwrite');
        write.objectStore('recordings').put({ id: 'rec-1', title: 'Left behind' });
        write.oncomplete = resolve;
      });
      db.close();
    });
    await page.getByRole('button', { name: 'Log Out' }).click();
    await page.waitForURL(`${app}/login`);
    const left = await page.evaluate(async () => {
      const names = (await indexedDB.databases()).map((database) => database.name);
      if (!names.includes('tolvek-app')) return 0;
      const db = await new Promise<IDBDatabase>((resolve) => {
        const request = indexedDB.open('tolvek-app');
        request.onsuccess = () => resolve(request.result);
      });
      const count = await new Promise<number>((resolve) => {
        const request = db.transaction('recordings').objectStore('recordings').count();
        request.onsuccess = () => resolve(request.result);
      });
      db.close();
      return count;
    });
    expect(left).toBe(0);
    await page.close();
  });

  it('puts every section header, back button and title, where the Summary section puts it', async () => {
    const page = await settingsPage('summary');
    const place = async (section: string) => {
      await page.goto(`${app}/app/settings/${section}`);
      const main = page.locator('[data-page="settings"] > div').last();
      const title = main.getByRole('heading', { level: 1 });
      await title.waitFor();
      await shot(page, `header-${section}`);
      const box = async (locator: typeof title) => {
        const { x, y, height } = (await locator.boundingBox())!;
        return { x: Math.round(x), y: Math.round(y), height: Math.round(height) };
      };
      return {
        back: await box(main.getByRole('button', { name: 'Back', exact: true })),
        title: await box(title),
      };
    };
    const summary = await place('summary');
    for (const section of ['speakers', 'integrations', 'trash', 'support', 'developers'])
      expect({ section, ...(await place(section)) }).toEqual({ section, ...summary });
    await page.close();
  });
});
