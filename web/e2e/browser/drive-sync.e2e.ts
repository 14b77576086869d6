/// <reference types="wicg-file-system-access" />
// Device sync in Chromium: the three-step guide, then the directory picker answers a
// folder of the origin's private file system that holds RECORD/ (two recordings, one in
// a sub-folder, and a hidden file). The page reads the files and sends them to the
// stand-in's bucket; what the service took leaves the folder; the folder is remembered
// across visits. Screenshots go to TOLVEK_SCREENSHOT_DIR.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, expect, inject, it } from 'vitest';
import { StandinControl } from '../../../standin/src/harness.ts';
import { launchChromium } from './browser.ts';
import { openLibrary } from './library-page.ts';
import { screenshotTaker } from './screenshots.ts';

const app = inject('appOrigin');
const standin = new StandinControl(inject('standinOrigin'));
let browser: Browser;

beforeAll(async () => {
  browser = await launchChromium();
});
afterAll(() => browser?.close());
beforeEach(() => standin.reset());

const shoot = screenshotTaker({ prefix: 'drive-sync-' });

/** Fills the private file system's TOLVEK/RECORD and makes the picker answer TOLVEK. */
async function fakeDrive(page: Page) {
  await page.evaluate(async () => {
    const root = await navigator.storage.getDirectory();
    const drive = await root.getDirectoryHandle('TOLVEK', { create: true });
    const record = await drive.getDirectoryHandle('RECORD', { create: true });
    const nested = await record.getDirectoryHandle('2024', { create: true });
    const write = async (folder: FileSystemDirectoryHandle, name: string, text: string) => {
      const writable = await (await folder.getFileHandle(name, { create: true })).createWritable();
      await writable.write(text);
      await writable.close();
    };
    await write(record, 'REC20240315143005.wav', 'RIFF-first-recording');
    await write(nested, 'REC20240316100000.wav', 'RIFF-second-recording');
    await write(record, '.REC20240101000000.wav', 'hidden');
  });
}

async function pickerAnswersDrive(page: Page) {
  await page.addInitScript(() => {
    window.showDirectoryPicker = async () =>
      (await navigator.storage.getDirectory()).getDirectoryHandle('TOLVEK');
  });
}

const driveNames = (page: Page) =>
  page.evaluate(async () => {
    const names: string[] = [];
    const walk = async (folder: FileSystemDirectoryHandle, prefix: string) => {
      for await (const [name, entry] of folder.entries()) {
        if (entry.kind === 'directory') await walk(entry, `${prefix}${name}/`);
        else names.push(`${prefix}${name}`);
      }
    };
    const root = await navigator.storage.getDirectory();
    await walk(await root.getDirectoryHandle('TOLVEK'), '');
    return names.sort();
  });

it('guides through set-up, syncs the picked folder and remembers it', async () => {
  const page = await openLibrary(browser, standin, app, 'user-ben');
  await pickerAnswersDrive(page);
  await page.reload();
  await page.locator('[data-page="app-home"]').waitFor();
  await fakeDrive(page);

  await page.getByRole('button', { name: 'Sync', exact: true }).click();
  await page.getByText('Enable Tolvek Web Sync!').waitFor();
  await expect(page.getByRole('img', { name: 'Step 1' }).isVisible()).resolves.toBe(true);
  await shoot(page, 'guide-1');
  await page.getByRole('button', { name: 'Next', exact: true }).click();
  await page.getByText('Before you begin syncing, connect your Tolvek.').waitFor();
  await page.getByRole('button', { name: 'Back', exact: true }).click();
  await page.getByText('Enable Tolvek Web Sync!').waitFor();
  await page.getByRole('button', { name: 'Next', exact: true }).click();
  await page.getByRole('button', { name: 'Next', exact: true }).click();
  await page.getByText('Sync your memories effortlessly').waitFor();
  await shoot(page, 'guide-3');
  await page.getByRole('button', { name: 'Start Setup', exact: true }).click();

  await page.getByText('2 of 2 files').waitFor();
  await page.getByText('Tolvek Device Connected').waitFor();
  const listed = await page
    .locator('[data-device-path]')
    .evaluateAll((rows) => rows.map((row) => (row as HTMLElement).dataset['devicePath']));
  expect(listed).toEqual(['2024/REC20240316100000.wav', 'REC20240315143005.wav']);
  await shoot(page, 'sheet');

  await page.getByRole('button', { name: 'Done Selection', exact: true }).click();
  await page.getByText('Successfully synced 2 files').waitFor();
  await page.getByText('All recordings synced').waitFor();
  await shoot(page, 'synced');

  const { completed } = await standin.fixture<{
    completed: { uploadedFiles: { devicePath: string; s3Key: string }[] }[];
  }>('devices');
  const uploaded = completed[0].uploadedFiles;
  expect(uploaded.map((file) => file.devicePath)).toEqual([
    '2024/REC20240316100000.wav',
    'REC20240315143005.wav',
  ]);
  const stored = await fetch(`${inject('standinOrigin')}/__control/storage/${uploaded[1].s3Key}`);
  expect(await stored.text()).toBe('RIFF-first-recording');
  // Sync leaves the drive as it was: files leave it only through the sheet's delete.
  expect(await driveNames(page)).toEqual([
    'RECORD/.REC20240101000000.wav',
    'RECORD/2024/REC20240316100000.wav',
    'RECORD/REC20240315143005.wav',
  ]);

  // The next visit finds the folder again: the sheet opens straight away.
  await page.reload();
  await page.locator('[data-page="app-home"]').waitFor();
  await page.getByRole('button', { name: 'Sync', exact: true }).click();
  await page.getByText('Tolvek Device Connected').waitFor();
  await page.getByText('All recordings already synced.').waitFor();
  await page.getByRole('button', { name: 'Disconnect folder', exact: true }).click();
  await page.getByText('Folder disconnected').waitFor();
  await page.getByRole('button', { name: 'Sync', exact: true }).click();
  await page.getByText('Enable Tolvek Web Sync!').waitFor();
  await page.close();
});
