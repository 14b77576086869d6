// The Bulk Export dialog in the real app against the stand-in: the host writes the archive
// one recording at a time (nothing sits under the archive's name until it is finished), and
// the archive is read back with unzip. Screenshots go to TOLVEK_SCREENSHOT_DIR.
import { execFileSync } from 'node:child_process';
import { mkdirSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { expect, it } from 'vitest';
import { storeRecordingsWithAudio } from '../support/recordings-with-audio.ts';
import { archiveEntries } from './support/archive-entries.ts';
import { startBulkExport } from './support/bulk-export-dialog.ts';
import { signedInApp } from './support/signed-in-app.ts';
import { waitFor } from './desktop-app.ts';

// A user of no organisation: the recordings' details are read from /api/v1/recordings/<id>.
const USER = { uid: 'user-ben', email: 'ben@example.com', displayName: 'Ben Okafor' };
const AUDIO_BYTES = 300 * 1024;

const suite = signedInApp(USER, { shotPrefix: 'desktop-bulk-export' });
const page = suite.page;

it('writes a bulk export of three recordings through the host, one recording at a time', async () => {
  const recordings = await storeRecordingsWithAudio(suite.standin.control, {
    uid: USER.uid,
    count: 3,
    audioBytes: AUDIO_BYTES,
    prefix: 'steps',
    title: 'Team sync',
  });
  await page.openPastOnboarding('#/app');
  await page.showing('Team sync 0');

  const folder = join(suite.app.home, 'Documents');
  mkdirSync(folder, { recursive: true });
  const target = join(folder, 'team-sync.zip');
  // The last recording's details come slowly, so the run can be seen half-way.
  await suite.standin.control.fault({
    method: 'GET',
    path: `/api/v1/recordings/${recordings[2].id}`,
    delayMs: 15_000,
  });
  await startBulkExport(page, recordings, target);
  await page.showing('Exporting 3 of 3...', 120_000);
  await page.shot('progress');
  // Two recordings are written, but only under a temporary name beside the target.
  const halfway = readdirSync(folder);
  expect(halfway).toHaveLength(1);
  expect(halfway[0]).toMatch(/^\.team-sync\.zip\..*\.part$/);

  await page.showing('Exported 3 recordings', 150_000);
  await page.shot('done');
  expect(readdirSync(folder)).toEqual(['team-sync.zip']);
  const entries = archiveEntries(target);
  const names = entries.map((entry) => entry.name);
  for (const [index, recording] of recordings.entries()) {
    const folderName = `${index + 1}_team-sync-${index}_${recording.id.slice(0, 6)}`;
    expect(names).toContain(`${folderName}/summary.pdf`);
    expect(names).toContain(`${folderName}/transcription.pdf`);
    const audio = entries.find(
      (entry) => entry.name === `${folderName}/team-sync-${index}-audio.m4a`,
    );
    expect(audio?.size).toBe(AUDIO_BYTES);
  }
  // The audio is stored as it is, not deflated again.
  expect(execFileSync('unzip', ['-v', target], { encoding: 'utf8' })).toMatch(
    /Stored.*team-sync-0-audio\.m4a/,
  );
  execFileSync('unzip', ['-tq', target]);
}, 240_000);

// unzip refuses a name of more than 255 bytes ("File name too long"): a recording titled
// at length still unpacks, each name held to 200 bytes with what tells it apart kept.
it('exports a recording with a 327-byte title into an archive unzip unpacks', async () => {
  const title = 'Quarterly review of the northern region and its partners, '
    .repeat(6)
    .slice(0, 325);
  const [recording] = await storeRecordingsWithAudio(suite.standin.control, {
    uid: USER.uid,
    count: 1,
    audioBytes: 1024,
    prefix: 'long',
    title,
  });
  expect(Buffer.byteLength(`${title} 0`)).toBe(327);

  // The first test's dialog is still open: close it, so this one opens afresh.
  await suite.page.inPage(
    `document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));`,
  );
  await waitFor('the dialog to close', () =>
    suite.page
      .inPage<boolean>(`return document.querySelector('[role="dialog"]') === null;`)
      .then((closed) => closed || undefined),
  );
  const folder = join(suite.app.home, 'Documents');
  mkdirSync(folder, { recursive: true });
  const target = join(folder, 'long-title.zip');
  await startBulkExport(page, [recording], target);
  await page.showing('Exported 1 recording', 150_000);
  await page.shot('long-title-done');

  const names = archiveEntries(target).map((entry) => entry.name);
  expect(names.length).toBeGreaterThan(0);
  for (const name of names) {
    for (const part of name.split('/')) expect(Buffer.byteLength(part)).toBeLessThanOrEqual(200);
    expect(name.startsWith('1_quarterly-review-of-the-northern-region')).toBe(true);
    expect(name.split('/')[0].endsWith('_long-0')).toBe(true);
  }
  expect(names.some((name) => name.endsWith('-audio.m4a'))).toBe(true);
  const unpacked = join(suite.app.home, 'long-unpacked');
  execFileSync('unzip', ['-q', target, '-d', unpacked]);
  expect(readdirSync(unpacked)).toHaveLength(1);
}, 240_000);
