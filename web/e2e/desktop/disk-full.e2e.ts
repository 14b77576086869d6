// A disk that fills while recording, in the real app: its data folder is a small tmpfs,
// filled to the last byte a few seconds into a recording. The user is told at once, the
// recording stops, and once the space is back the audio recorded before is saved and
// uploaded, whole and once. A recording started on a disk already full is told the same
// way. Needs the right to mount (root, as on CI); skipped without it.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { afterAll, beforeAll, expect, it } from 'vitest';
import { scaled, waitFor } from './desktop-app.ts';
import { startPrivatePulse, type PrivatePulse } from './support/private-pulse.ts';
import {
  localRecordingsFolder,
  readWav,
  recordingButtons,
  savedWavFiles,
  storedAudio,
} from './support/recording-app.ts';
import { signedInApp } from './support/signed-in-app.ts';

const USER = { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' };
const DISK_FULL_TEXT = 'Tolvek could not save audio: the disk is full';

const dataHome = mkdtempSync(join(tmpdir(), 'tolvek-small-disk-'));
const filler = join(dataHome, 'filler');

function tryMount(): boolean {
  try {
    execFileSync('mount', ['-t', 'tmpfs', '-o', 'size=64m', 'tmpfs', dataHome], {
      stdio: 'ignore',
    });
    return true;
  } catch {
    return false;
  }
}
const mounted = tryMount();
if (!mounted) console.warn('[disk-full] No right to mount a tmpfs here: the test is skipped');

let pulse: PrivatePulse | undefined;
beforeAll(async () => {
  if (mounted) pulse = await startPrivatePulse(440);
});
afterAll(async () => {
  await pulse?.stop();
});

const suite = signedInApp(USER, {
  shotPrefix: 'desktop-disk-full',
  startApp: mounted,
  env: () => ({
    XDG_DATA_HOME: dataHome,
    TOLVEK_OS_SIM: JSON.stringify({
      permissions: { microphone: 'granted', screenContent: true, accessibility: true },
    }),
    ...(pulse ? { PULSE_SERVER: pulse.address } : {}),
  }),
});

// Registered after the app's set-up, so it runs before the app stops: the mount is let go
// lazily, and the app's removal of its home finds an ordinary folder.
afterAll(() => {
  if (mounted) execFileSync('umount', ['-l', dataHome]);
  rmSync(dataHome, { recursive: true, force: true });
});

const audioFolder = localRecordingsFolder(dataHome);
const savedFiles = () => savedWavFiles(audioFolder);

/** Fills the file system to its last byte. */
function fillDisk() {
  try {
    execFileSync('dd', ['if=/dev/zero', `of=${filler}`, 'bs=1M'], { stdio: 'ignore' });
  } catch {
    // dd ends with "No space left on device": the disk is full.
  }
}

const pageShows = (text: string) =>
  suite.page.inPage<boolean>('return document.body.innerText.includes(arguments[0]);', text);

it.runIf(mounted)(
  'tells the user at once, stops, and saves and uploads what was recorded once there is room',
  async () => {
    const { button, click } = recordingButtons(suite);
    await suite.page.inPage(
      `localStorage.setItem('hasCompletedOnboarding', 'true'); location.hash = '#/app';`,
    );
    await click('Start Recording');
    await button('Stop');
    const started = Date.now();
    await sleep(3_000);
    fillDisk();
    const filled = Date.now();

    await waitFor('the disk-full message', () =>
      pageShows(DISK_FULL_TEXT).then((s) => s || undefined),
    );
    // The recording stopped by itself.
    await button('Start Recording');
    await suite.page.shot('message');
    expect(savedFiles()).toEqual([]);

    rmSync(filler);
    const [file] = await waitFor(
      'the saved file',
      () => Promise.resolve(savedFiles().length > 0 ? savedFiles() : undefined),
      60_000,
    );
    const saved = readFileSync(join(audioFolder, file));
    const wav = readWav(saved);
    // What was heard before the disk filled, and never more than the clock allowed: the
    // recording goes on until the app meets the full disk, a moment that takes longer on a
    // busy machine.
    expect(wav.seconds).toBeGreaterThan(2);
    expect(wav.seconds).toBeLessThan((Date.now() - started) / 1000);
    expect(wav.seconds).toBeLessThan((filled - started + scaled(2_000)) / 1000);
    expect((await storedAudio(suite, USER.uid, file.replace(/\.wav$/, ''))).equals(saved)).toBe(
      true,
    );
    await suite.page.shot('saved');
    expect(savedFiles()).toHaveLength(1);
  },
  240_000,
);

it.runIf(mounted)(
  'says the disk is full when a recording starts on a full disk, and records once there is room',
  async () => {
    const { button, click } = recordingButtons(suite);
    await suite.page.watchTexts('toasts', '[data-sonner-toast]');
    fillDisk();
    await click('Start Recording');
    const told = await waitFor('the disk-full message', () =>
      suite.page
        .seenTexts('toasts')
        .then((texts) => texts.find((text) => text.includes(DISK_FULL_TEXT))),
    );
    await suite.page.shot('at-start');
    // The sentence, not the system's text about the file it could not write.
    expect(told).not.toMatch(/session\.json|os error/);
    await button('Start Recording');

    rmSync(filler);
    await click('Start Recording');
    await button('Stop');
    await suite.page.shot('started-with-room');
    await click('Stop');
    await button('Start Recording');
  },
  240_000,
);
