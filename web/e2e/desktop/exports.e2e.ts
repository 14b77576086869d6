// Exports in the real app against the stand-in, written by the host: the workspace's
// "Download Conversation" and the library's "Export Summary" to the path the save dialog
// gave, and the library's quick export of a selection straight into the Downloads folder,
// which the host makes when the account has none.
// Archives are read back with unzip. Screenshots go to TOLVEK_SCREENSHOT_DIR (a temporary
// folder by default).
import { execFileSync } from 'node:child_process';
import { existsSync, readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { expect, it } from 'vitest';
import { waitFor } from './desktop-app.ts';
import { archiveEntries } from './support/archive-entries.ts';
import { screenshotDir as shots } from './support/page-script.ts';
import { signedInApp } from './support/signed-in-app.ts';

const USER = { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' };
const PLANNING = '5b1f0c2e-8d4a-4f7e-9c3b-2a6d1e0f4b71';

const HALLWAY_TITLE = 'Hallway chat about the launch';

/** A processed recording with a transcript and neither summary nor mind map. */
const hallwayChat = {
  id: 'e41d7a02-6c55-4b3e-9a1f-7d2c8b0e5a96',
  title: HALLWAY_TITLE,
  recordingAt: '2025-06-11T12:00:00.000Z',
  createdAt: '2025-06-11T12:10:00.000Z',
  duration: 95,
  hasSummarization: false,
  summarization: null,
  tags: [],
  detail: {
    recording: { processingStatus: 'completed' },
    transcription: {
      processingStatus: 'completed',
      transcription: {
        segments: [
          { id: 'h-1', text: 'The launch slips a week.', speaker: 'SPEAKER_00', start: 0, end: 3 },
        ],
      },
    },
  },
};

const suite = signedInApp(USER, {
  shotPrefix: 'desktop-exports',
  async beforeStart(standin) {
    const recordings = await standin.control.fixture<Record<string, unknown[]>>('recordings');
    await standin.control.setFixture('recordings', {
      ...recordings,
      [USER.uid]: [...(recordings[USER.uid] ?? []), hallwayChat],
    });
  },
});
const { inPage, present, showing, click, openPastOnboarding, shot } = suite.page;

/** A recording's notes archive: its documents, in this order. */
const NOTES_DOCUMENTS = ['summary.pdf', 'action-items.pdf', 'mindmap.pdf', 'transcription.pdf'];

/** The names inside an archive, as `unzip -l` lists them. */
const listed = (archive: string) => archiveEntries(archive).map((entry) => entry.name);

const PLANNING_TITLE = 'Quarterly planning with the product team';

/** A PDF's own title and its first page's size in points, as pdfinfo reads them. */
function pdfInfo(pdf: string): { title: string | undefined; width: number; height: number } {
  const info = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' });
  const [, width, height] = /^Page size:\s+([\d.]+) x ([\d.]+) pts/m.exec(info) ?? [];
  return {
    title: /^Title:\s+(.*)$/m.exec(info)?.[1],
    width: Number(width),
    height: Number(height),
  };
}

/** Every document of an unpacked notes archive carries the recording's title. */
function expectTitled(folder: string): void {
  for (const name of NOTES_DOCUMENTS)
    expect(pdfInfo(join(folder, name)).title, name).toBe(PLANNING_TITLE);
}

/** The local day as the app writes it into names. */
const today = () => {
  const now = new Date();
  const two = (value: number) => String(value).padStart(2, '0');
  return `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}`;
};

/** The save dialog was titled for notes and suggested a readable name in Downloads. */
async function expectNotesDialog(): Promise<void> {
  const asked = await inPage<{ title?: string; defaultPath?: string }>(
    `return window.__TOLVEK_E2E__.saveDialogAsked;`,
  );
  expect(asked.title).toBe('Export notes');
  expect(asked.defaultPath).toBe(
    join(
      suite.app.home,
      'Downloads',
      `quarterly-planning-with-the-product-team-notes-${today()}.zip`,
    ),
  );
}

const clickRow = (title: string) =>
  inPage(
    `[...document.querySelectorAll('[role="row"]')]
       .find((row) => row.textContent.includes(arguments[0])).click();`,
    title,
  );

// Drawing and capturing the mind map in the page takes a while on a loaded machine.
it("downloads a recording's conversation into the archive the user named", async () => {
  await openPastOnboarding(`#/app/recordings/${PLANNING}`);
  await present(`[data-recording-id="${PLANNING}"]`);
  await showing('Quarterly planning with the product team');

  const target = join(suite.app.home, 'planning-notes.zip');
  await inPage(`window.__TOLVEK_E2E__.saveDialogAnswer = arguments[0];`, target);
  await click('Recording options');
  await present('[role="menuitem"]');
  await click('Download Conversation', 'menuitem');
  await present('[role="dialog"][aria-label="Download Conversation"]');
  await showing('Choose which items to download.');
  // The title bar darkens under it, as under the workspace's other dialogs.
  await waitFor('the title bar to darken', () =>
    inPage<boolean>(
      `return document.querySelector('button[aria-label="Go back"]').closest('header')
         .lastElementChild.classList.contains('opacity-100');`,
    ).then((ok) => ok || undefined),
  );
  await shot('conversation-dialog');
  await click('Download');
  await showing('Exported: planning-notes.zip', 240_000);
  await shot('conversation-saved');
  expect(listed(target)).toEqual(NOTES_DOCUMENTS);
  // The documents are set in the fonts the interface ships, fetched from the app's assets.
  const unpacked = join(suite.app.home, 'unpacked');
  execFileSync('unzip', ['-q', target, '-d', unpacked]);
  const fonts = execFileSync('pdffonts', [join(unpacked, 'transcription.pdf')], {
    encoding: 'utf8',
  });
  expect(fonts).toContain('Inter');
  expect(fonts).toContain('InstrumentSerif');
  const text = execFileSync('pdftotext', [join(unpacked, 'transcription.pdf'), '-'], {
    encoding: 'utf8',
  });
  expect(text).toContain("Let's start with the roadmap for the third quarter.");
  expectTitled(unpacked);
  await expectNotesDialog();
}, 300_000);

/** The size of the one picture on a PDF's page, as pdfimages lists it. */
function pictureSize(pdf: string): { width: number; height: number } {
  const rows = execFileSync('pdfimages', ['-list', pdf], { encoding: 'utf8' })
    .split('\n')
    .slice(2)
    .filter((row) => /\bimage\b/.test(row));
  expect(rows).toHaveLength(1);
  const [, , , width, height] = rows[0].trim().split(/\s+/).map(Number);
  return { width, height };
}

it("exports a library recording's documents and mind map into the archive the user named", async () => {
  await inPage(`location.hash = '#/app';`);
  await showing('Quarterly planning with the product team');
  const target = join(suite.app.home, 'planning-library.zip');
  await inPage(`window.__TOLVEK_E2E__.saveDialogAnswer = arguments[0];`, target);
  await inPage(
    `[...document.querySelectorAll('[role="row"]')]
       .find((row) => row.textContent.includes(arguments[0]))
       .querySelector('[aria-label="More options"]').click();`,
    'Quarterly planning with the product team',
  );
  await click('Export Summary', 'menuitem');
  await showing('Exporting recording...');
  await shot('library-export-running');
  await showing('Exported: planning-library.zip', 240_000);
  await shot('library-export-saved');
  expect(listed(target)).toEqual(NOTES_DOCUMENTS);
  // The planning flow map is tall: its page holds the picture at the PDF limit.
  const unpacked = join(suite.app.home, 'library-unpacked');
  execFileSync('unzip', ['-q', target, '-d', unpacked]);
  expect(pictureSize(join(unpacked, 'mindmap.pdf')).height).toBe(5400);
  expectTitled(unpacked);
  await expectNotesDialog();
  // A small rendering of the page, to be looked at beside the screenshots.
  execFileSync('pdftoppm', [
    '-png',
    '-singlefile',
    '-scale-to',
    '900',
    join(unpacked, 'mindmap.pdf'),
    join(shots, 'desktop-exports-library-mindmap-page'),
  ]);
}, 300_000);

// A new account may have no Downloads folder yet: the export makes it.
it('quick-exports the selected recordings into a Downloads folder it makes', async () => {
  const downloads = join(suite.app.home, 'Downloads');
  expect(existsSync(downloads)).toBe(false);
  await inPage(`location.hash = '#/app';`);
  await showing('Conversation on Jun 10th at 16:05');
  await click('Menu');
  await click('Export Multiple', 'menuitem');
  await showing('0 Selected');
  await clickRow('Quarterly planning with the product team');
  await clickRow('Conversation on Jun 10th at 16:05');
  await showing('2 Selected');
  await click('Export');
  await showing('Exporting 2 Items');
  await shot('quick-export-running');
  await waitFor(
    'the archive in Downloads',
    () => Promise.resolve(readdirSync(downloads).find((name) => name.endsWith('.zip'))),
    240_000,
  );
  await showing('Open');
  await shot('quick-export');
  const [archive] = readdirSync(downloads);
  expect(archive).toMatch(/^tolvek-bulk-export-2-recordings-\d{4}-\d{2}-\d{2}\.zip$/);
  expect(existsSync(join(downloads, archive))).toBe(true);
  // The second recording is still being transcribed: it has nothing to export yet.
  expect(listed(join(downloads, archive))).toEqual([
    '1_quarterly-planning-with-the-product-team_5b1f0c/summary.pdf',
    '1_quarterly-planning-with-the-product-team_5b1f0c/transcription.pdf',
    '1_quarterly-planning-with-the-product-team_5b1f0c/mindmap.pdf',
  ]);
  // The archive's mind map is the same PDF a single export makes: one page the size of the
  // map, its picture compressed, titled after the recording.
  const unpacked = join(suite.app.home, 'quick-unpacked');
  execFileSync('unzip', ['-q', join(downloads, archive), '-d', unpacked]);
  const mindMap = join(unpacked, '1_quarterly-planning-with-the-product-team_5b1f0c/mindmap.pdf');
  const picture = pictureSize(mindMap);
  expect(picture.height).toBe(5400);
  const page = pdfInfo(mindMap);
  expect(page.title).toBe(PLANNING_TITLE);
  expect(page.width / page.height).toBeCloseTo(picture.width / picture.height, 2);
  console.log(
    `bulk mind-map PDF: ${statSync(mindMap).size} bytes, picture ${picture.width}x${picture.height}`,
  );
  expect(statSync(mindMap).size).toBeLessThan(2_000_000);

  // A second quick export the same day, of other recordings, has the same name: it takes
  // the next free one, as a download does, and the first archive stays as it was.
  const first = statSync(join(downloads, archive));
  await click('Menu');
  await click('Export Multiple', 'menuitem');
  await showing('0 Selected');
  await clickRow('Quarterly planning with the product team');
  await clickRow('Daily highlights');
  await showing('2 Selected');
  await click('Export');
  const second = archive.replace(/\.zip$/, ' (1).zip');
  await waitFor(
    'a second archive in Downloads',
    () => Promise.resolve(readdirSync(downloads).includes(second) || undefined),
    240_000,
  );
  await showing('Exported');
  await shot('quick-export-second');
  expect(readdirSync(downloads).sort()).toEqual([second, archive].sort());
  expect(statSync(join(downloads, archive)).mtimeMs).toBe(first.mtimeMs);
  expect(listed(join(downloads, archive))).toHaveLength(3);
  expect(listed(join(downloads, second))).toContainEqual(
    expect.stringMatching(/^\d_quarterly-planning-with-the-product-team_5b1f0c\/summary\.pdf$/),
  );
}, 420_000);

it('says in its toast which parts the quick export holds when a recording has no summary', async () => {
  const downloads = join(suite.app.home, 'Downloads');
  const before = new Set(existsSync(downloads) ? readdirSync(downloads) : []);
  await openPastOnboarding('#/app');
  await showing(HALLWAY_TITLE);
  await click('Menu');
  await click('Export Multiple', 'menuitem');
  await showing('0 Selected');
  await clickRow(PLANNING_TITLE);
  await clickRow(HALLWAY_TITLE);
  await showing('2 Selected');
  await click('Export');
  const archive = await waitFor(
    'the archive in Downloads',
    () =>
      Promise.resolve(
        existsSync(downloads)
          ? readdirSync(downloads).find((name) => name.endsWith('.zip') && !before.has(name))
          : undefined,
      ),
    240_000,
  );
  await showing('It includes: summary (1 of 2), transcript, mind map (1 of 2)');
  await shot('quick-export-without-summary');
  // The folders are numbered in the order the recordings were exported.
  const held = listed(join(downloads, archive)).map((name) => name.replace(/^\d_/, ''));
  expect(held.sort()).toEqual(
    [
      'hallway-chat-about-the-launch_e41d7a/transcription.pdf',
      'quarterly-planning-with-the-product-team_5b1f0c/mindmap.pdf',
      'quarterly-planning-with-the-product-team_5b1f0c/summary.pdf',
      'quarterly-planning-with-the-product-team_5b1f0c/transcription.pdf',
    ].sort(),
  );
}, 420_000);
