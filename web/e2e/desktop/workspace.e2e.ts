// The recording workspace in the real app against the stand-in: a recording opened from
// the library (whose dialogs, like the workspace's, darken the title bar), renamed in its
// header, its audio saved through the host to the path the save dialog gave, and a fresh
// upload shown as processing until the service is done. Also the library's own rename,
// delete and restore in the organisation's view.
// Screenshots go to TOLVEK_SCREENSHOT_DIR (a temporary folder by default).
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { expect, it } from 'vitest';
import { waitFor } from './desktop-app.ts';
import { signedInApp } from './support/signed-in-app.ts';

const USER = { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' };
const PLANNING = '5b1f0c2e-8d4a-4f7e-9c3b-2a6d1e0f4b71';
const AUDIO_KEY = `user-ada/recordings/${PLANNING}.m4a`;

type Recordings = Record<string, Array<Record<string, unknown>>>;

// Bytes that are not text and not all alike, so a mangled download shows.
const audio = Buffer.from(Array.from({ length: 48_000 }, (_, index) => (index * 7919) % 256));

const suite = signedInApp(USER, {
  shotPrefix: 'desktop-workspace',
  async beforeStart(standin) {
    const upload = await standin.control.signStorageUrl(AUDIO_KEY, 'PUT');
    const stored = await fetch(upload, {
      method: 'PUT',
      headers: { 'Content-Type': 'audio/mp4' },
      body: audio,
    });
    expect(stored.ok).toBe(true);
  },
});
const { inPage, present, showing, click, shot } = suite.page;

/** Waits until the dark layer over the title bar has settled at `opacity`. */
const titleBarShade = (opacity: string) =>
  waitFor(`the title bar's shade at ${opacity}`, () =>
    inPage<string>(
      `const layers = document.querySelectorAll('header[data-titlebar] > div[aria-hidden]');
       return getComputedStyle(layers[layers.length - 1]).opacity;`,
    ).then((value) => (value === opacity ? value : undefined)),
  );

/** Types into the field labelled `label` as a person would, then leaves it. */
const typeInto = (label: string, text: string) =>
  inPage(
    `const field = document.querySelector('[aria-label="' + arguments[0] + '"]');
     const setter = Object.getOwnPropertyDescriptor(Object.getPrototypeOf(field), 'value').set;
     setter.call(field, arguments[1]);
     field.dispatchEvent(new Event('input', { bubbles: true }));
     field.blur();`,
    label,
    text,
  );

it('opens a recording from the library, renames it in its header and saves its audio through the host', async () => {
  await waitFor('the page', () =>
    inPage<boolean>('return document.readyState === "complete"').then((ok) => ok || undefined),
  );
  await inPage(`localStorage.setItem('hasCompletedOnboarding', 'true'); location.hash = '#/app';`);
  await showing('Quarterly planning with the product team');
  const findRow = `[...document.querySelectorAll('[role="row"]')]
       .find((row) => row.textContent.includes('Quarterly planning with the product team'))`;

  // A dialog of the library darkens the title bar with the page, and gives it back on closing.
  await inPage(
    `${findRow}.dispatchEvent(new MouseEvent('contextmenu', { bubbles: true, clientX: 320, clientY: 260 }));`,
  );
  await click('Edit Title', 'menuitem');
  await titleBarShade('1');
  await shot('library-rename-shaded');
  await click('Cancel');
  await titleBarShade('0');

  await inPage(`${findRow}.click();`);
  await present(`[data-recording-id="${PLANNING}"]`);
  await showing('Previous meetings in this series');
  await shot('completed');

  // So do the workspace's own dialogs.
  await click('Recording options');
  // The menu sits in the title bar, which renders it a moment after the click.
  await present('[role="menu"][aria-label="Recording options"]');
  await click('History', 'menuitem');
  await showing('Select to view or restore any version');
  await titleBarShade('1');
  await shot('versions-shaded');
  // Escape as a key sends it: to the focused element, bubbling up to the document.
  await inPage(
    `(document.activeElement ?? document.body).dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));`,
  );
  await titleBarShade('0');

  await click('Edit title');
  await present('input[aria-label="Title"]');
  await typeInto('Title', 'Q3 planning with product');
  const renamed = await waitFor('the rename to reach the service', async () => {
    const [request] = await suite.standin.control.requests({
      method: 'PUT',
      path: `/api/v1/organization/org-north/recordings/${PLANNING}`,
    });
    return request;
  });
  expect(renamed.body).toEqual({
    title: 'Q3 planning with product',
    description: 'Roadmap for Q3 and the hiring plan',
  });
  await waitFor('the title in the header', () =>
    inPage<string>(
      'return document.querySelector(\'[aria-label="Edit title"]\')?.textContent ?? ""',
    ).then((title) => (title === 'Q3 planning with product' ? title : undefined)),
  );
  const recordings = await suite.standin.control.fixture<Recordings>('recordings');
  expect(recordings['user-ada'].find((recording) => recording.id === PLANNING)?.title).toBe(
    'Q3 planning with product',
  );

  const target = join(suite.app.home, 'q3-planning-audio.m4a');
  await inPage(`window.__TOLVEK_E2E__.saveDialogAnswer = arguments[0];`, target);
  await click('Recording options');
  await present('[role="menu"][aria-label="Recording options"]');
  await click('Download Audio', 'menuitem');
  await showing('Audio saved: q3-planning-audio.m4a');
  await shot('audio-saved');
  await waitFor('the saved file', () => Promise.resolve(existsSync(target) ? true : undefined));
  expect(readFileSync(target).equals(audio)).toBe(true);
});

// Ada owns the organisation, so her library lists every member's recordings from the
// organisation's path; a rename or deletion there goes through her own recording path.
it("renames and deletes one of her recordings from the organisation's list through her own path", async () => {
  const JUNE = 'c7e2a9d4-1b3f-4e8a-8f6c-0d9b5a2e7c13';
  const juneRow = (title: string) =>
    `[...document.querySelectorAll('[role="row"]')].find((row) => row.textContent.includes(${JSON.stringify(title)}))`;
  const openMenu = (title: string) =>
    inPage(
      `${juneRow(title)}.dispatchEvent(new MouseEvent('contextmenu', { bubbles: true, clientX: 320, clientY: 260 }));`,
    );
  const rowShown = (title: string) => inPage<boolean>(`return !!${juneRow(title)};`);
  await suite.standin.control.clearRequests();
  await inPage(`location.hash = '#/app';`);
  await showing('Conversation on Jun 10th at 16:05');
  // The organisation's view: another member's recording is listed beside hers.
  await showing('Design review: onboarding flow');

  await openMenu('Conversation on Jun 10th at 16:05');
  await click('Edit Title', 'menuitem');
  await present('[role="dialog"][aria-label="Edit Summary Title"] input[aria-label="Title"]');
  await typeInto('Title', 'Supplier call in June');
  await suite.page.clickButton('Save', '[role="dialog"]');
  await showing('Recording renamed successfully');
  await waitFor('the new title in the list', async () =>
    (await rowShown('Supplier call in June')) &&
    !(await rowShown('Conversation on Jun 10th at 16:05'))
      ? true
      : undefined,
  );
  await shot('library-org-renamed');

  await openMenu('Supplier call in June');
  await click('Delete Summary', 'menuitem');
  await present('[role="dialog"][aria-label="Delete recording"]');
  await suite.page.clickButton('Delete', '[role="dialog"]');
  await showing('Recording deleted');
  await waitFor('the row gone', async () =>
    (await rowShown('Supplier call in June')) ? undefined : true,
  );
  // Gone on the service too: the organisation's list, asked again, leaves it out.
  await suite.page.reload();
  await showing('Design review: onboarding flow');
  expect(await rowShown('Supplier call in June')).toBe(false);
  await shot('library-org-deleted');

  // Restored from the recycle bin: back in her organisation's list at once.
  await inPage(`location.hash = '#/app/settings/trash';`);
  await showing('Supplier call in June');
  await inPage(
    `[...document.querySelectorAll('li')].find((row) => row.textContent.includes('Supplier call in June'))
       .querySelector('button[aria-label="Restore"]').click();`,
  );
  await showing('Recording restored');
  await inPage(`location.hash = '#/app';`);
  await showing('Design review: onboarding flow');
  await waitFor('the restored row', async () =>
    (await rowShown('Supplier call in June')) ? true : undefined,
  );
  await shot('library-org-restored');

  const changes = (await suite.standin.control.requests())
    .filter(
      (request) => /^(PUT|DELETE)$/.test(request.method) && request.path.includes('/recordings/'),
    )
    .map((request) => [request.method, request.path, request.status]);
  expect(changes).toEqual([
    ['PUT', `/api/v1/recordings/${JUNE}`, 200],
    ['DELETE', `/api/v1/recordings/${JUNE}`, 200],
  ]);
  expect(
    (await suite.standin.control.fixture<Recordings>('recordings'))['user-ada'].map(
      (recording) => recording.id,
    ),
  ).toContain(JUNE);
});

it('shows a fresh upload as processing and its tabs once the service has finished', async () => {
  const now = new Date().toISOString();
  const recordings = await suite.standin.control.fixture<Recordings>('recordings');
  const fresh = {
    id: 'fresh-upload',
    title: 'Fresh upload',
    recordingAt: now,
    createdAt: now,
    duration: 42,
    tags: [],
    detail: { recording: {}, metadata: {} },
  };
  recordings['user-ada'].push(fresh);
  await suite.standin.control.setFixture('recordings', recordings);
  await inPage(`location.hash = '#/app/recordings/fresh-upload';`);
  await present('[data-recording-id="fresh-upload"][data-processing="true"]');
  await showing('Summarizing Your Recording Into Notes');
  await shot('processing');

  // The service finishes: the page, asking every few seconds, shows the tabs.
  Object.assign(fresh, {
    detail: {
      recording: { processingStatus: 'completed' },
      transcription: {
        processingStatus: 'completed',
        transcription: {
          segments: [{ id: 's1', text: 'A short fresh recording.', speaker: 'SPEAKER_00' }],
        },
      },
      summarizations: {
        'sum-fresh': {
          summarizationId: 'sum-fresh',
          processingStatus: 'completed',
          createdAt: now,
          summary: { markdown: 'A short fresh recording, summarised.' },
        },
      },
      metadata: { transcriptionStatus: 'completed', summarizationStatus: 'completed' },
    },
  });
  recordings['user-ada'] = recordings['user-ada'].map((recording) =>
    recording.id === 'fresh-upload' ? fresh : recording,
  );
  await suite.standin.control.setFixture('recordings', recordings);
  await present('[data-recording-id="fresh-upload"][data-processing="false"]', 30_000);
  await showing('A short fresh recording, summarised.');
  await click('Transcript', 'tab');
  await showing('A short fresh recording.');
  await shot('processed');
});

it('says plainly when processing has stood still for ten minutes, and checks again on request', async () => {
  const made = new Date(Date.now() - 20 * 60_000).toISOString();
  const recordings = await suite.standin.control.fixture<Recordings>('recordings');
  const stuck: Record<string, unknown> = {
    id: 'stuck-upload',
    title: 'Stuck upload',
    recordingAt: made,
    createdAt: made,
    duration: 42,
    tags: [],
    detail: {
      recording: { processingStatus: 'processing' },
      transcription: { processingStatus: 'processing', transcription: null },
      metadata: { isProcessingTranscription: true, transcriptionStatus: 'processing' },
    },
  };
  recordings['user-ada'].push(stuck);
  await suite.standin.control.setFixture('recordings', recordings);
  await inPage(`location.hash = '#/app/recordings/stuck-upload';`);
  await present('[data-recording-id="stuck-upload"][data-processing="true"]');
  await showing('This is taking longer than usual');
  await showing('Tolvek keeps checking');
  expect(await inPage<boolean>(`return document.body.innerText.includes('Writing Summary');`)).toBe(
    false,
  );
  await shot('stalled');

  // The service finishes; the user asks at once instead of waiting for the next check.
  stuck.detail = {
    recording: { processingStatus: 'completed' },
    transcription: {
      processingStatus: 'completed',
      transcription: { segments: [{ id: 's1', text: 'Finally done.', speaker: 'SPEAKER_00' }] },
    },
    summarizations: {
      'sum-stuck': {
        summarizationId: 'sum-stuck',
        processingStatus: 'completed',
        summary: { markdown: 'The stuck recording, summarised at last.' },
      },
    },
    metadata: { transcriptionStatus: 'completed', summarizationStatus: 'completed' },
  };
  await suite.standin.control.setFixture('recordings', recordings);
  await click('Check again');
  await showing('The stuck recording, summarised at last.');
  await shot('stalled-then-done');
});

it('says that the transcription failed, and why, when the service gives no word on the summary, on the Summary and the Mind Map tab', async () => {
  const made = new Date(Date.now() - 60 * 60_000).toISOString();
  const recordings = await suite.standin.control.fixture<Recordings>('recordings');
  recordings['user-ada'].push({
    id: 'unreadable-upload',
    title: 'Unreadable upload',
    recordingAt: made,
    createdAt: made,
    duration: 42,
    tags: [],
    detail: {
      recording: { processingStatus: 'failed' },
      transcription: { processingStatus: 'failed', transcription: null },
      metadata: {
        transcriptionStatus: 'failed',
        failureReason: 'The audio of this recording could not be decoded.',
      },
    },
  });
  await suite.standin.control.setFixture('recordings', recordings);
  await inPage(`location.hash = '#/app/recordings/unreadable-upload';`);
  await present('[data-recording-id="unreadable-upload"][data-processing="false"]');
  await showing("Couldn't Transcribe Your Recording");
  await showing('The audio of this recording could not be decoded.');
  expect(await inPage<string>(`return document.body.innerText;`)).not.toContain('No Summary Found');
  await shot('transcription-failed');
  // Nor does its Mind Map tab offer a map of a summary that could never be made.
  await click('Mind Map', 'tab');
  await present('[data-mindmap-state="unavailable"]');
  expect(await inPage<string>(`return document.body.innerText;`)).not.toContain('No Summary Found');
  await shot('transcription-failed-mind-map');
});

it('shows an empty library as empty, with how the first recording comes', async () => {
  const recordings = await suite.standin.control.fixture<Recordings>('recordings');
  // Ada's organisation view lists every member's recordings: all of them go.
  for (const uid of Object.keys(recordings)) recordings[uid] = [];
  await suite.standin.control.setFixture('recordings', recordings);
  await inPage(`location.hash = '#/app';`);
  await suite.page.reload();
  await showing('No recordings yet');
  await showing('Press Start Recording, or import a file from the menu');
  await shot('empty-library');
});
