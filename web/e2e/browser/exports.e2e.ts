// Exports in Chromium against the stand-in: the library's quick export of a selection (one
// recording's detail failing) and one recording's "Export Summary", with the downloaded
// files opened and checked. Screenshots go to TOLVEK_SCREENSHOT_DIR.
import { execFileSync } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, inject, it } from 'vitest';
import { StandinControl } from '../../../standin/src/harness.ts';
import { launchChromium } from './browser.ts';
import { openLibrary, row } from './library-page.ts';
import { inkedShare } from './png-ink.ts';
import { shotPath } from './screenshots.ts';

const app = inject('appOrigin');
const standin = new StandinControl(inject('standinOrigin'));
const downloads = mkdtempSync(join(tmpdir(), 'tolvek-downloads-'));
let browser: Browser;

beforeAll(async () => {
  browser = await launchChromium();
});
afterAll(() => browser?.close());
beforeEach(() => standin.reset());

const toast = (page: Page, text: string) =>
  page.locator('[data-sonner-toast]').filter({ hasText: text });

const at = (hoursAgo: number) =>
  new Date(Date.UTC(2025, 5, 1, 12) - hoursAgo * 3_600_000).toISOString();

/** A small flow map, as the service sends it. */
const mindMap = (title: string) => ({
  type: 'flow',
  nodes: [
    { node_id: 'root', parent_node_id: '', title, color: '#4CAF50' },
    { node_id: 'roles', parent_node_id: 'root', title: 'Open roles', color: '#2196F3' },
    { node_id: 'panel', parent_node_id: 'root', title: 'Interview panel', color: '#FF9800' },
  ],
});

function recording(id: string, title: string, hoursAgo: number, withMindMap = false) {
  return {
    id,
    title,
    recordingAt: at(hoursAgo),
    createdAt: at(hoursAgo),
    duration: 4503,
    tags: [],
    detail: {
      recording: { processingStatus: 'completed' },
      transcription: {
        processingStatus: 'completed',
        transcription: {
          segments: [
            { text: `${title} opens.`, speaker: 'SPEAKER_00' },
            { text: 'Agreed.', speaker: 'SPEAKER_01' },
          ],
        },
      },
      speakers: { SPEAKER_00: { label: 'SPEAKER_00', speakerProfile: { name: 'Ben' } } },
      summarizations: {
        s1: {
          summarizationId: 's1',
          processingStatus: 'completed',
          updatedAt: at(hoursAgo),
          v2: {
            summary: { markdown: `## Decisions\n\n- ${title} is settled` },
            actionItems: [{ title: 'Send the notes', owner: 'Ben' }],
            ...(withMindMap ? { mindMap: mindMap(title) } : {}),
          },
        },
      },
    },
  };
}

async function seed() {
  const recordings = await standin.fixture<Record<string, unknown[]>>('recordings');
  await standin.setFixture('recordings', {
    ...recordings,
    'user-ben': [
      recording('ben-1-aaaa', 'Kickoff with Fabrikam', 1),
      recording('ben-2-bbbb', 'Pricing review', 2),
      recording('ben-3-cccc', 'Hiring sync', 3, true),
    ],
  });
}

function zipEntries(path: string): string[] {
  return execFileSync('unzip', ['-Z1', path], { encoding: 'utf8' }).trim().split('\n');
}

const pdfText = (path: string) => execFileSync('pdftotext', [path, '-'], { encoding: 'utf8' });

describe('exports', () => {
  it('quick-exports a selection: the failed recording is counted, the archive holds the rest', async () => {
    await seed();
    await standin.fault({ method: 'GET', path: '/api/v1/recordings/ben-2-bbbb', status: 500 });
    const page = await openLibrary(browser, standin, app, 'user-ben');
    await row(page, 'Hiring sync').waitFor();

    await page.getByRole('button', { name: 'Menu' }).click();
    await page.getByRole('menuitem', { name: 'Export Multiple' }).click();
    for (const title of ['Kickoff with Fabrikam', 'Pricing review', 'Hiring sync'])
      await row(page, title).click();
    // Drawing the mind map takes a while on a loaded machine.
    const download = page.waitForEvent('download', { timeout: 150_000 });
    await page.getByRole('button', { name: 'Export', exact: true }).click();
    const file = await download;
    await toast(page, 'Exported 2 of 3 recordings').waitFor();
    await page.screenshot({ path: shotPath('exports-quick-export.png') });

    expect(file.suggestedFilename()).toMatch(
      /^tolvek-bulk-export-3-recordings-\d{4}-\d{2}-\d{2}\.zip$/,
    );
    const archive = join(downloads, file.suggestedFilename());
    await file.saveAs(archive);
    expect(zipEntries(archive)).toEqual([
      '1_kickoff-with-fabrikam_ben-1-/summary.pdf',
      '1_kickoff-with-fabrikam_ben-1-/transcription.pdf',
      '3_hiring-sync_ben-3-/summary.pdf',
      '3_hiring-sync_ben-3-/transcription.pdf',
      '3_hiring-sync_ben-3-/mindmap.pdf',
    ]);
    const unpacked = mkdtempSync(join(tmpdir(), 'tolvek-unzipped-'));
    execFileSync('unzip', ['-q', archive, '-d', unpacked]);
    const transcript = pdfText(join(unpacked, '3_hiring-sync_ben-3-/transcription.pdf'));
    expect(transcript).toContain('Ben:');
    expect(transcript).toContain('Hiring sync opens.');
    expect(transcript).toMatch(/75:03/);
    expect(pdfText(join(unpacked, '1_kickoff-with-fabrikam_ben-1-/summary.pdf'))).toContain(
      'Kickoff with Fabrikam is settled',
    );
    // The map's own PDF, titled after the recording; the picture is the page (the map's
    // words are pixels, not text).
    expect(
      execFileSync('pdfinfo', [join(unpacked, '3_hiring-sync_ben-3-/mindmap.pdf')], {
        encoding: 'utf8',
      }),
    ).toMatch(/^Title:\s+Hiring sync$/m);
    expect(
      execFileSync('pdfimages', ['-list', join(unpacked, '3_hiring-sync_ben-3-/mindmap.pdf')], {
        encoding: 'utf8',
      }),
    ).toMatch(/^\s*1\s+0\s+image/m);
    await page.close();
  }, 240_000);

  it("downloads one recording's documents one by one from Export Summary", async () => {
    await seed();
    const page = await openLibrary(browser, standin, app, 'user-ben');
    await row(page, 'Pricing review').hover();
    await row(page, 'Pricing review').getByRole('button', { name: 'More options' }).click();
    const names: string[] = [];
    page.on('download', (each) => names.push(each.suggestedFilename()));
    await page.getByRole('menuitem', { name: 'Export Summary' }).click();
    await toast(page, "Files downloaded to your browser's download folder").waitFor();
    expect(names).toEqual([
      'pricing-review-summary.pdf',
      'pricing-review-action-items.pdf',
      'pricing-review-transcription.pdf',
    ]);
    await page.close();
  });
});

/** Opens the Bulk Export dialog as the settings overview does, with these recordings. */
const openBulkExport = (page: Page, recordings: unknown) =>
  page.evaluate((list) => {
    const hooks = (
      window as unknown as { __TOLVEK_E2E__: { openBulkExport: (r: unknown) => void } }
    ).__TOLVEK_E2E__;
    hooks.openBulkExport(list);
  }, recordings);

describe('bulk export', () => {
  it('exports in the background, reopens on the running export and counts the failed recording', async () => {
    await seed();
    await standin.fault({ method: 'GET', path: '/api/v1/recordings/ben-2-bbbb', status: 500 });
    await standin.fault({ method: 'GET', path: '/api/v1/recordings/ben-1-aaaa', delayMs: 3000 });
    const page = await openLibrary(browser, standin, app, 'user-ben');
    await row(page, 'Hiring sync').waitFor();
    const recordings = (await standin.fixture<Record<string, unknown[]>>('recordings'))['user-ben'];
    await openBulkExport(page, recordings);
    const dialog = page.getByRole('dialog', { name: 'Bulk Export' });
    await dialog.getByText('Select Recordings (0 of 3)').waitFor();
    await dialog.getByRole('checkbox', { name: 'All recordings' }).click();
    await dialog.getByRole('button', { name: /^AI summary/ }).click();
    await dialog.getByRole('button', { name: 'MD', exact: true }).click();
    await page.screenshot({ path: shotPath('exports-bulk-dialog.png') });
    const download = page.waitForEvent('download', { timeout: 150_000 });
    await dialog.getByRole('button', { name: 'Export 3 Recordings' }).click();
    await toast(page, 'Exporting 3 recordings in the background...').waitFor();
    await dialog.getByText(/Exporting 1 of 3\.\.\.|Preparing export\.\.\./).waitFor();
    await page.screenshot({ path: shotPath('exports-bulk-progress.png') });

    // Closed and opened again while it runs: the running export's recordings are chosen and
    // the export can only be cancelled, not started a second time.
    await page.keyboard.press('Escape');
    await dialog.waitFor({ state: 'detached' });
    await openBulkExport(page, recordings);
    await dialog.getByText('Select Recordings (3 of 3)').waitFor();
    await dialog.getByRole('button', { name: 'Cancel Export' }).waitFor();

    const file = await download;
    await toast(page, 'Exported 2 of 3 recordings').waitFor();
    expect(file.suggestedFilename()).toMatch(
      /^tolvek-bulk-export-3-recordings-\d{4}-\d{2}-\d{2}\.zip$/,
    );
    const archive = join(downloads, file.suggestedFilename());
    await file.saveAs(archive);
    expect(zipEntries(archive)).toEqual([
      '1_kickoff-with-fabrikam_ben-1-/transcription.pdf',
      '1_kickoff-with-fabrikam_ben-1-/summary.md',
      '1_kickoff-with-fabrikam_ben-1-/action-items.pdf',
      '3_hiring-sync_ben-3-/transcription.pdf',
      '3_hiring-sync_ben-3-/summary.md',
      '3_hiring-sync_ben-3-/action-items.pdf',
      '3_hiring-sync_ben-3-/mindmap.png',
    ]);
    // The map drawn at twice its size: a real picture, not an empty canvas.
    const png = execFileSync('unzip', ['-p', archive, '3_hiring-sync_ben-3-/mindmap.png']);
    expect(png.subarray(1, 4).toString('latin1')).toBe('PNG');
    expect(png.readUInt32BE(16)).toBeGreaterThan(600);
    expect(await inkedShare(page, png, shotPath('exports-bulk-mindmap.png'))).toBeGreaterThan(0);
    const summary = execFileSync('unzip', ['-p', archive, '3_hiring-sync_ben-3-/summary.md'], {
      encoding: 'utf8',
    });
    expect(summary).toBe('# Hiring sync\n\n## Decisions\n\n- Hiring sync is settled');
    await page.close();
  }, 240_000);
});
