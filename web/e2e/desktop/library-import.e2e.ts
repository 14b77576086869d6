// Importing a file in the real app: the host's file chooser (driven with xdotool) picks it,
// the import copies it into the outbox and the worker sends it to the stand-in's storage.
// Screenshots go to TOLVEK_SCREENSHOT_DIR (a temporary folder by default).
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { expect, it } from 'vitest';
import { NOTES_HEADING } from '../../../standin/src/processing/notes-from-transcript.ts';
import { encodedAs, spokenWav, wordsCaught } from '../../../standin/src/processing/spoken-audio.ts';
import { silentWav } from '../support/wav.ts';
import { scaled, waitFor } from './desktop-app.ts';
import { chooseInHostDialog, openImportDialog as openDialog } from './support/import-dialog.ts';
import { localRecordingsFolder } from './support/recording-app.ts';
import { signedInApp } from './support/signed-in-app.ts';
import { PROCESSING_MS, spokenWorkspace } from './support/spoken-workspace.ts';

const USER = { uid: 'user-ben', email: 'ben@example.com', displayName: 'Ben Okafor' };

const suite = signedInApp(USER, { shotPrefix: 'desktop-import' });
const page = suite.page;

const openImportDialog = () => openDialog(page);

it('imports a file picked in the host chooser: outbox, then storage', async () => {
  const { showing: textShown, clickButton: click, openPastOnboarding, shot, select } = page;
  await openPastOnboarding('#/app');
  await textShown('Customer call with Northwind');
  await shot('loaded');

  const file = join(suite.app.home, 'Weekly sync.wav');
  const audio = silentWav(3);
  writeFileSync(file, audio);
  await openImportDialog();
  await shot('dialog');
  await click('Browse Files');
  await chooseInHostDialog('Import Recording', file);

  await textShown('1 file(s) saved - uploading in background');
  await textShown('Imported: Weekly Sync');
  await shot('uploading');
  const key = await waitFor('the upload to storage', async () => {
    const puts = await suite.standin.control.requests({ method: 'PUT', prefix: '/storage/' });
    return puts.find((request) => request.status === 200)?.path.replace('/storage/', '');
  });
  expect(key).toMatch(/^user-ben\/recordings\/[0-9a-f-]{36}\.wav$/);
  const stored = Buffer.from(
    await (await fetch(`${suite.standin.origin}/__control/storage/${key}`)).arrayBuffer(),
  );
  expect(stored.equals(audio)).toBe(true);

  await waitFor('the outbox to empty', async () =>
    (await select('SELECT id FROM upload_queue')).length === 0 ? true : undefined,
  );
  const recordingId = key.split('/').pop()!.replace('.wav', '');
  const kept = localRecordingsFolder(join(suite.app.home, 'data'));
  expect(readFileSync(join(kept, `${recordingId}.wav`)).equals(audio)).toBe(true);
  const [created] = await suite.standin.control.requests({
    method: 'POST',
    path: '/api/v1/recordings',
  });
  expect(created?.body).toMatchObject({ title: 'Imported: Weekly Sync', duration: 3 });
  await shot('processing');
}, 180_000);

it('processes a spoken recording from its own audio: its words in the transcript, notes from them', async () => {
  const { inPage, showing: textShown, clickButton: click, shot } = page;
  // What a `make run` user has: the stand-in hears the audio through pocketsphinx.
  await suite.standin.control.setProcessing('audio');
  await suite.standin.control.clearRequests();
  const file = join(suite.app.home, 'Spoken note.wav');
  writeFileSync(file, spokenWav());
  await inPage(`location.hash = '#/app';`);
  await openImportDialog();
  await click('Browse Files');
  await chooseInHostDialog('Import Recording', file);
  await textShown('Imported: Spoken Note');
  const key = await waitFor('the upload to storage', async () => {
    const puts = await suite.standin.control.requests({ method: 'PUT', prefix: '/storage/' });
    return puts.find((request) => request.status === 200)?.path.replace('/storage/', '');
  });
  const recordingId = key.split('/').pop()!.replace('.wav', '');

  await inPage(`location.hash = arguments[0];`, `#/app/recordings/${recordingId}`);
  await waitFor('the workspace', () =>
    inPage<boolean>('return !!document.querySelector("[role=tab]")').then((ok) => ok || undefined),
  );
  const tab = (name: string) =>
    inPage(
      `[...document.querySelectorAll('[role=tab]')].find((tab) => tab.textContent === arguments[0]).click();`,
      name,
    );
  await tab('Transcript');
  // The page follows the change feed as the statuses move; the words come from the audio.
  await waitFor(
    'spoken words in the transcript',
    () =>
      inPage<string>(
        'return document.querySelector("main")?.textContent ?? document.body.textContent',
      ).then((text) => (wordsCaught(text) >= 3 ? true : undefined)),
    120_000,
  );
  await shot('transcribed');
  await tab('Summary');
  await textShown(NOTES_HEADING, 30_000);
  await shot('summary-from-transcript');
}, 240_000);

/** Sets a field the page renders (React reads the native setter's value on "input"). */
const typeInto = (label: string, text: string) =>
  page.inPage(
    `const field = document.querySelector('input[aria-label="' + arguments[0] + '"]');
     Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(field, arguments[1]);
     field.dispatchEvent(new Event('input', { bubbles: true }));`,
    label,
    text,
  );

it(
  'an imported FLAC file reaches its transcript, its action items are its tasks, and a speaker given a name keeps it in the notes',
  async () => {
    const { inPage, showing: textShown, clickButton: click, shot } = page;
    const workspace = spokenWorkspace(page);
    await suite.standin.control.setProcessing('audio');
    await suite.standin.control.clearRequests();
    const file = join(suite.app.home, 'Team call.flac');
    writeFileSync(file, encodedAs(spokenWav(), 'flac'));
    await page.openPastOnboarding('#/app');
    await openImportDialog();
    await click('Browse Files');
    await chooseInHostDialog('Import Recording', file);
    await textShown('Imported: Team Call');
    const key = await waitFor('the upload to storage', async () => {
      const puts = await suite.standin.control.requests({ method: 'PUT', prefix: '/storage/' });
      return puts.find((request) => request.status === 200)?.path.replace('/storage/', '');
    });
    expect(key).toMatch(/\.flac$/);
    const recordingId = key.split('/').pop()!.replace('.flac', '');

    await workspace.open(recordingId);
    await workspace.spokenTranscript();
    await shot('flac-transcribed');

    // The tasks made from the summary's action items: the tab lists what the export lists.
    const detail = (await (
      await fetch(`${suite.standin.origin}/__control/fixtures/recordings`)
    ).json()) as Record<
      string,
      { id: string; detail: { summarizations: Record<string, unknown> } }[]
    >;
    const version = Object.values(
      detail['user-ben'].find((recording) => recording.id === recordingId)!.detail.summarizations,
    )[0] as { v2: { actionItems: { actionItems: { title: string }[] } } };
    const [firstItem] = version.v2.actionItems.actionItems;
    expect(firstItem).toBeDefined();
    await workspace.tab('Actions');
    await workspace.panelShows(firstItem.title);
    await shot('actions-tab');

    // "Speaker 1" becomes Maria from the transcript: every note of the recording follows.
    await workspace.tab('Transcript');
    await workspace.panelShows('Speaker 1');
    await inPage(
      `document.querySelector('[data-testid="segment-speaker"]').closest('button').click();`,
    );
    await page.present('input[aria-label="Search speakers"]');
    await typeInto('Search speakers', 'Maria');
    await textShown('Assign as ‘Maria’');
    await click('Assign as ‘Maria’');
    // The speaker may have more segments than the one chosen: then all of them go to Maria.
    const asked = await waitFor('the reassign dialog or the new name', () =>
      inPage<string>(
        `const text = document.body.innerText;
       const named = [...document.querySelectorAll('[data-testid="segment-speaker"]')].some(
         (speaker) => speaker.textContent === 'Maria');
       return text.includes('Reassign Speaker') ? 'dialog' : named ? 'done' : '';`,
      ).then((seen) => seen || undefined),
    );
    if (asked === 'dialog') {
      await textShown('All segments of Speaker 1');
      await shot('reassign-dialog');
      await click('Update');
    }
    await workspace.panelShows('Maria');
    expect(await workspace.panelText()).not.toContain('Speaker 1');
    await shot('transcript-renamed');
    await workspace.tab('Summary');
    await workspace.panelShows('Maria:');
    expect(await workspace.panelText()).not.toContain('Speaker 1');
    await shot('summary-renamed');
    await workspace.tab('Mind Map');
    await workspace.panelShows('Maria');
    expect(await workspace.panelText()).not.toContain('Speaker 1');
    await shot('mindmap-renamed');
  },
  scaled(PROCESSING_MS + 240_000),
);

it(
  'a recording the service cannot read says why in the workspace',
  async () => {
    const { shot } = page;
    const workspace = spokenWorkspace(page);
    const { standin } = suite;
    await standin.control.setProcessing('audio');
    await page.openPastOnboarding('#/app');
    // Bytes no decoder reads, sent as the upload worker sends a recording.
    const id = '7d2f5e1a-3b4c-4d5e-8f90-a1b2c3d4e5f6';
    const key = `user-ben/recordings/${id}.mp3`;
    const token = await standin.control.issueToken('user-ben');
    const created = await fetch(`${standin.origin}/api/v1/recordings`, {
      method: 'POST',
      headers: { Authorization: `Bearer ${token}`, 'Content-Type': 'application/json' },
      body: JSON.stringify({
        recording_id: id,
        title: 'Scrambled',
        duration: 3,
        size: 64,
        cloud_url: key,
        recording_at: new Date().toISOString(),
      }),
    });
    expect(created.status).toBe(201);
    await fetch(await standin.control.signStorageUrl(key, 'PUT'), {
      method: 'PUT',
      body: Buffer.alloc(64, 7),
    });

    await workspace.open(id);
    await workspace.panelShows("Couldn't Transcribe Your Recording", PROCESSING_MS);
    await workspace.panelShows('The audio in this file could not be read');
    await shot('unreadable');
  },
  scaled(PROCESSING_MS + 60_000),
);
