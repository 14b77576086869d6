// Device sync in the real app: a volume named "Tolvek" (a small tmpfs mounted where
// removable drives appear; the device's name may come in any letter case) holds RECORD/
// with recordings, a hidden file and a link out of the drive. The sheet lists what the
// stand-in does not have, with each WAV file's length from its header and the date of a
// file the device did not name from when it was written; the host uploads it from the
// drive, and the drive is left as it was: sync never removes a file. Needs root for the mount. Screenshots go to
// TOLVEK_SCREENSHOT_DIR.
import { execFileSync } from 'node:child_process';
import {
  existsSync,
  mkdirSync,
  readFileSync,
  rmSync,
  symlinkSync,
  utimesSync,
  writeFileSync,
} from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, expect, it } from 'vitest';
import type { RunningStandin } from '../../../standin/src/harness.ts';
import { serveSignedInInterface, type SignedInInterface } from '../support/dev-address.ts';
import { spokenWav } from '../../../standin/src/processing/spoken-audio.ts';
import { silentWav } from '../support/wav.ts';
import { DesktopApp, scaled, waitFor } from './desktop-app.ts';
import { pageScript } from './support/page-script.ts';
import { PROCESSING_MS, spokenWorkspace } from './support/spoken-workspace.ts';

const USER = { uid: 'user-ben', email: 'ben@example.com', displayName: 'Ben Okafor' };
// A login name of this run's own, so only this app looks under its /media/<user>.
const LOGIN = `tolvek-e2e-${process.pid}`;
const MEDIA = `/media/${LOGIN}`;
const DRIVE = `${MEDIA}/Tolvek`;

const FIRST = silentWav(2);
const SECOND = silentWav(3);
// Named by a person, at 22.05 kHz: 7.8 s, which the size alone would call 21 s.
const NAMED = silentWav(7.8, 22_050);
const NAMED_WRITTEN = new Date('2024-05-01T09:15:00Z');

let served: SignedInInterface;
let standin: RunningStandin;
let app: DesktopApp | undefined;
let mounted = false;
const page = pageScript(() => app!.session, 'desktop-drive-sync');

function mountEmptyDrive() {
  mkdirSync(DRIVE, { recursive: true });
  execFileSync('mount', ['-t', 'tmpfs', '-o', 'size=8m', 'tmpfs', DRIVE]);
  mounted = true;
  mkdirSync(join(DRIVE, 'RECORD'), { recursive: true });
}

function mountDrive() {
  mountEmptyDrive();
  mkdirSync(join(DRIVE, 'RECORD', '2024'), { recursive: true });
  writeFileSync(join(DRIVE, 'RECORD', 'REC20240315143005.wav'), FIRST);
  writeFileSync(join(DRIVE, 'RECORD', '2024', 'REC20240316100000.wav'), SECOND);
  writeFileSync(join(DRIVE, 'RECORD', 'Interview.wav'), NAMED);
  utimesSync(join(DRIVE, 'RECORD', 'Interview.wav'), NAMED_WRITTEN, NAMED_WRITTEN);
  writeFileSync(join(DRIVE, 'RECORD', '.REC20240101000000.wav'), FIRST);
  symlinkSync('/etc/hostname', join(DRIVE, 'RECORD', 'REC20240317080000.wav'));
}

// Mounting needs root (the test machines run as root).
const canMount = process.getuid?.() === 0;

beforeAll(async () => {
  if (!canMount) return;
  mountDrive();
  served = await serveSignedInInterface(USER);
  standin = served.standin;
  app = await DesktopApp.start({
    TOLVEK_DEV_SERVER: '1',
    USER: LOGIN,
    TOLVEK_OS_SIM: JSON.stringify({ permissions: { microphone: 'granted' }, settings: {} }),
  });
}, 420_000);

afterAll(async () => {
  await app?.stop();
  await served?.stop();
  if (mounted) execFileSync('umount', [DRIVE]);
  if (canMount) rmSync(MEDIA, { recursive: true, force: true });
});

it.skipIf(!canMount)(
  'lists a drive named "Tolvek", sends it to the stand-in and leaves every file on the drive',
  async () => {
    const { inPage, showing: textShown, clickButton: click, openPastOnboarding, shot } = page;
    await openPastOnboarding('#/app');
    await waitFor('the drive', () =>
      inPage<boolean>(
        `const sync = [...document.querySelectorAll('button')].find((b) => b.title === 'Sync');
       return !!sync && !sync.disabled;`,
      ).then((ok) => ok || undefined),
    );
    await click('Sync');
    await textShown('Select files to import');
    await textShown('3 of 3 files');
    const listed = await inPage<[string, string][]>(
      `return [...document.querySelectorAll('[data-device-path]')].map((row) => [row.dataset.devicePath, row.innerText]);`,
    );
    expect(listed.map(([path]) => path)).toEqual([
      '2024/REC20240316100000.wav',
      'Interview.wav',
      'REC20240315143005.wav',
    ]);
    // Lengths from the headers; the named file dated from when it was written.
    const rowText = Object.fromEntries(listed);
    expect(rowText['2024/REC20240316100000.wav']).toContain('• 3s •');
    expect(rowText['REC20240315143005.wav']).toContain('• 2s •');
    expect(rowText['Interview.wav']).toContain('• 8s •');
    expect(rowText['Interview.wav']).toMatch(/May 1\b/);
    await shot('listed');

    // Escape closes the sheet; opened again, it lists the same files.
    await app!.session.pressKeys('\uE00C');
    await waitFor('the sheet to close', () =>
      inPage<boolean>(`return !document.body.innerText.includes('Select files to import');`).then(
        (closed) => closed || undefined,
      ),
    );
    await shot('closed-by-escape');
    await click('Sync');
    await textShown('3 of 3 files');

    // The second file's upload fails at the bucket.
    await standin.control.fault({
      method: 'PUT',
      path: '/storage/user-ben/recordings/REC20240316100000-*',
      status: 500,
      body: { error: 'Internal error' },
    });
    await click('Done Selection');
    await textShown('Synced 2 files (1 failed)');
    await textShown('1 of 1 files');
    await shot('after-sync');

    const [completed] = (
      await standin.control.fixture<{
        completed: {
          uploadedFiles: { s3Key: string; devicePath: string }[];
          failedFiles: { devicePath: string }[];
        }[];
      }>('devices')
    ).completed;
    expect(completed.uploadedFiles.map((f) => f.devicePath).sort()).toEqual([
      'Interview.wav',
      'REC20240315143005.wav',
    ]);
    expect(completed.failedFiles.map((f) => f.devicePath)).toEqual(['2024/REC20240316100000.wav']);
    const key = completed.uploadedFiles.find(
      (f) => f.devicePath === 'REC20240315143005.wav',
    )!.s3Key;
    const stored = Buffer.from(
      await (await fetch(`${standin.origin}/__control/storage/${key}`)).arrayBuffer(),
    );
    expect(stored.equals(FIRST)).toBe(true);

    // Sent, failed, hidden and linked entries: all still on the drive as they were.
    expect(readFileSync(join(DRIVE, 'RECORD', 'REC20240315143005.wav')).equals(FIRST)).toBe(true);
    expect(
      readFileSync(join(DRIVE, 'RECORD', '2024', 'REC20240316100000.wav')).equals(SECOND),
    ).toBe(true);
    expect(readFileSync(join(DRIVE, 'RECORD', 'Interview.wav')).equals(NAMED)).toBe(true);
    expect(existsSync(join(DRIVE, 'RECORD', '.REC20240101000000.wav'))).toBe(true);
    // Each recording is dated by its name, or else by when it was written.
    const uploads = await standin.control.requests({ method: 'POST', path: '/api/v1/sync/upload' });
    const sent = uploads.map((request) => request.body as { fileName: string; timestamp: string });
    expect(Object.fromEntries(sent.map((body) => [body.fileName, body.timestamp]))).toEqual({
      'REC20240316100000.wav': '2024-03-16T10:00:00.000Z',
      'REC20240315143005.wav': '2024-03-15T14:30:05.000Z',
      'Interview.wav': NAMED_WRITTEN.toISOString(),
    });

    // Unplugging the drive closes the sheet.
    execFileSync('umount', [DRIVE]);
    mounted = false;
    await textShown('Tolvek drive disconnected.', 20_000);
    await shot('disconnected');
    expect(
      await inPage<boolean>(`return document.body.innerText.includes('Select files to import');`),
    ).toBe(false);
  },
  180_000,
);

it.skipIf(!canMount)(
  'a spoken recording synced from the drive is processed as an upload is, up to its transcript',
  async () => {
    const { showing: textShown, clickButton: click, shot } = page;
    await standin.control.setProcessing('audio');
    mountEmptyDrive();
    writeFileSync(join(DRIVE, 'RECORD', 'REC20240320090000.wav'), spokenWav());
    await waitFor('the drive', () =>
      page
        .inPage<boolean>(
          `const sync = [...document.querySelectorAll('button')].find((b) => b.title === 'Sync');
           return !!sync && !sync.disabled;`,
        )
        .then((ok) => ok || undefined),
    );
    await click('Sync');
    await textShown('1 of 1 files');
    await click('Done Selection');
    const recordingId = await waitFor('the closed sync session', async () => {
      const { completed } = await standin.control.fixture<{
        completed: { uploadedFiles: { devicePath: string; recordingId: string }[] }[];
      }>('devices');
      return completed
        .flatMap((session) => session.uploadedFiles)
        .find((file) => file.devicePath === 'REC20240320090000.wav')?.recordingId;
    });
    await shot('spoken-synced');

    const workspace = spokenWorkspace(page);
    await workspace.open(recordingId);
    await workspace.spokenTranscript();
    await shot('spoken-transcribed');
  },
  scaled(PROCESSING_MS + 120_000),
);
