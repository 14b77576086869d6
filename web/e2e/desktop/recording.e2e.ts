// Recording in the real app on a private sound server: a tone on the microphone and another
// on the output, live captions from the stand-in's speech service in the overlay window,
// Stop, and the stereo file reaching the stand-in's storage; then a recording cut short by
// a kill reaches it at the next start. Screenshots go to TOLVEK_SCREENSHOT_DIR (a temporary
// folder by default).
import { execFile } from 'node:child_process';
import { cpSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { promisify } from 'node:util';
import { expect, it } from 'vitest';
import { scaled, waitFor } from './desktop-app.ts';
import { onWindowShowing, screenshotDir as shots } from './support/page-script.ts';
import {
  pulseRecordingApp,
  readWav,
  recordingButtons,
  storedAudio as storedRecordingAudio,
  toneShare,
} from './support/recording-app.ts';

const USER = { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' };
const MIC_HZ = 440;
const OUTPUT_HZ = 1_000;
const run = promisify(execFile);

const recorder = pulseRecordingApp(USER, {
  shotPrefix: 'desktop-recording',
  microphoneHz: MIC_HZ,
  speakersHz: OUTPUT_HZ,
});
const { suite, audioFolder, savedFiles } = recorder;
const { inPage } = suite.page;

const { button, click } = recordingButtons(suite);

async function shot(name: string) {
  await suite.page.shot(name);
  // The whole display too: the overlay window floats beside the main window.
  await run('import', [
    '-window',
    'root',
    join(shots, `desktop-recording-${name}-screen.png`),
  ]).catch(() => undefined);
}

const spoolFolder = () => join(audioFolder(), '..', 'live_recordings');

/** The live recordings' spool folders. */
const spooledSessions = (): string[] => {
  try {
    return readdirSync(spoolFolder());
  } catch {
    return [];
  }
};

/** Seconds of audio in the spool: the longer of the two tracks of its one recording. */
function spooledSeconds(): number {
  const [session] = spooledSessions();
  const folder = join(spoolFolder(), session);
  const bytes = (track: string) =>
    readdirSync(folder)
      .filter((name) => name.startsWith(track) && name.endsWith('.pcm'))
      .reduce((sum, name) => sum + statSync(join(folder, name)).size, 0);
  return Math.max(bytes('input-'), bytes('output-')) / 32_000;
}

async function killApp() {
  const pid = suite.app.appPid();
  expect(pid).toBeDefined();
  process.kill(pid!, 'SIGKILL');
  await waitFor('the app to die', () =>
    Promise.resolve(suite.app.appPid() === undefined || undefined),
  );
}

const storedAudio = (recordingId: string) => storedRecordingAudio(suite, USER.uid, recordingId);

const CAPTION_TEXTS = ['We agreed on the launch date.', 'The budget review is on Friday.'];

it('records both tones with live captions in the overlay and uploads the stereo file', async () => {
  await fetch(`${suite.standin.origin}/__control/speech/script`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ texts: CAPTION_TEXTS }),
  });
  // Onboarding was done on an earlier run: the library opens at once.
  await inPage(`localStorage.setItem('hasCompletedOnboarding', 'true'); location.hash = '#/app';`);
  await button('Start Recording');
  await shot('library');
  // The microphone list, as the title bar's picker loads it when opened.
  const pickerLabel = () =>
    inPage<string>(
      `return document.querySelector('button[title^="Microphone:"]')?.textContent ?? '';`,
    );
  await inPage(`document.querySelector('button[title^="Microphone:"]').click();`);
  await waitFor('the microphone list', () =>
    inPage<boolean>(
      `return !!document.querySelector('[role="menu"][aria-label="Input Device"] [role="menuitemradio"]');`,
    ).then((ok) => ok || undefined),
  );
  await inPage(`document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' }));`);
  const before = await pickerLabel();
  expect(before).not.toBe('No device');
  const started = Date.now();
  await click('Start Recording');
  await button('Stop');

  // The captions as the overlay shows them: speaker and text of each, both sources.
  const captions = await onWindowShowing(suite.app.session, '/overlay.html', async () => {
    // Opens the transcript panel: once it is open its button reads Hide, so one press is made.
    await waitFor('the transcript panel open', () =>
      suite.app.session
        .execute<boolean>(
          `if (document.querySelector('[data-transcript-panel="open"]')) return true;
          document.querySelector('[aria-label="Show transcript"]')?.click();
          return false;`,
        )
        .then((open) => open || undefined),
    );
    const seen = await waitFor(
      'captions of both sources, one of them final, in the overlay',
      () =>
        suite.app.session
          .execute<string[][]>(
            `return [...document.querySelectorAll('[data-caption]')].map((c) =>
              [c.children[0].textContent, c.children[1].textContent]);`,
          )
          .then((all) => {
            const bothSources =
              all.some(([who]) => who === 'You') && all.some(([who]) => who === 'Speaker 2');
            const text = all.map(([, words]) => words).join(' ');
            return bothSources && CAPTION_TEXTS.some((final) => text.includes(final))
              ? text
              : undefined;
          }),
      20_000,
    );
    // At least five seconds of recording; the captions then have a moment to be painted.
    await sleep(Math.max(1_000, 5_000 - (Date.now() - started)));
    // The web view's own picture, and the display at the same moment: what the user sees.
    await shot('overlay');
    // The panel followed the captions down by itself: the reader never scrolled.
    await waitFor('the transcript to follow the captions to the bottom', () =>
      suite.app.session
        .execute<boolean>(
          `const body = document.querySelector('[data-transcript-panel] .overflow-y-auto');
          return body.scrollHeight - body.scrollTop - body.clientHeight <= 24 &&
            !document.querySelector('[aria-label="Scroll to bottom"]');`,
        )
        .then((followed) => followed || undefined),
    );
    return seen;
  });
  // Only what the speech service said reaches the captions.
  expect(captions).not.toContain('Stand-in caption');
  await shot('captions');

  const speech = (await (await fetch(`${suite.standin.origin}/__control/speech`)).json()) as {
    query: Record<string, string>;
    protocols: string[];
    audioBytes: number;
  }[];
  expect(speech).toHaveLength(2);
  for (const connection of speech) {
    expect(connection.query).toMatchObject({
      sample_rate: '16000',
      encoding: 'linear16',
      channels: '1',
    });
    expect(connection.protocols[0]).toBe('token');
    expect(connection.audioBytes).toBeGreaterThan(32_000);
  }

  await click('Stop');
  const file = await recorder.savedFile();
  const recordedAtMost = (Date.now() - started) / 1000;
  const recordingId = file.replace(/\.wav$/, '');
  const saved = readFileSync(join(audioFolder(), file));
  const wav = readWav(saved);
  expect(wav).toMatchObject({ channels: 2, rate: 16_000 });
  expect(wav.seconds).toBeGreaterThan(4);
  // Never more audio than the wall clock allowed: a doubled or repeated stretch shows here.
  expect(wav.seconds).toBeLessThan(recordedAtMost + 0.5);
  const mic = toneShare(wav.left, wav.rate, MIC_HZ);
  const output = toneShare(wav.left, wav.rate, OUTPUT_HZ);
  const absent = toneShare(wav.left, wav.rate, 3_000);
  expect(mic).toBeGreaterThan(0.05);
  expect(output).toBeGreaterThan(0.05);
  expect(absent).toBeLessThan(0.01);

  expect((await storedAudio(recordingId)).equals(saved)).toBe(true);
  // The choice is back to automatic: the picker names the microphone the next one takes.
  expect(await pickerLabel()).not.toBe('No device');
  await shot('uploaded');
}, 180_000);

it('hands a recording cut short by a kill to the outbox at the next start', async () => {
  const before = new Set(savedFiles());
  await click('Start Recording');
  await button('Stop');
  await sleep(3_500);
  await killApp();
  // What the recording holds is what reached its spool before the kill, however long the
  // machine took to get there.
  const spooled = spooledSeconds();
  expect(spooled).toBeGreaterThan(0);

  suite.app = await suite.app.restart();
  const file = await waitFor(
    'the recovered file',
    () => Promise.resolve(savedFiles().find((name) => !before.has(name))),
    60_000,
  );
  const saved = readFileSync(join(audioFolder(), file));
  const wav = readWav(saved);
  expect(wav.channels).toBe(2);
  // The last second before the kill may not have reached the disk.
  expect(wav.seconds).toBeGreaterThan(1.5);
  // All of the spooled audio and nothing more: the recording's own length bounds it.
  expect(Math.abs(wav.seconds - spooled)).toBeLessThan(0.05);
  expect((await storedAudio(file.replace(/\.wav$/, ''))).equals(saved)).toBe(true);
  await shot('recovered');
}, 180_000);

/** Recordings the stand-in's storage took, by their storage key. */
async function storedKeys(): Promise<Set<string>> {
  const puts = await suite.standin.control.requests({ method: 'PUT', prefix: '/storage/' });
  return new Set(puts.filter((put) => put.status === 200).map((put) => put.path));
}

/** Waits until the outbox has sent everything and the spool holds no recording. */
async function settled() {
  await waitFor(
    'the outbox to be sent and the spool to be empty',
    async () => {
      const [{ n }] = await suite.page.select<{ n: number }>(
        'SELECT count(*) AS n FROM upload_queue',
      );
      return n === 0 && spooledSessions().length === 0 ? true : undefined;
    },
    90_000,
  );
}

it('makes no second recording of a spool folder put back after its recording was uploaded', async () => {
  await settled();
  const before = await storedKeys();
  await click('Start Recording');
  await button('Stop');
  await sleep(2_000);
  const [session] = spooledSessions();
  const copy = join(suite.app.home, 'spool-copy');
  cpSync(join(spoolFolder(), session), copy, { recursive: true });
  await click('Stop');
  await waitFor('the upload', async () =>
    (await storedKeys()).size > before.size ? true : undefined,
  );
  await settled();
  cpSync(copy, join(spoolFolder(), session), { recursive: true });
  rmSync(copy, { recursive: true });

  suite.app = await suite.app.restart();
  await settled();
  await shot('put-back');
  // One more recording than before, not two.
  expect((await storedKeys()).size).toBe(before.size + 1);
}, 240_000);

it('never doubles a recording when the app is killed at its hand-off, again and again', async () => {
  const KILL_DELAYS_MS = [0, 4, 20];
  const ROUNDS = KILL_DELAYS_MS.length;
  await settled();
  const before = await storedKeys();
  for (let round = 0; round < ROUNDS; round++) {
    const saved = new Set(savedFiles());
    await click('Start Recording');
    await button('Stop');
    await sleep(1_500);
    await click('Stop');
    // Killed as the file moves into the outbox, a little later each round: before its row
    // is committed, between the commit and the spool folder's removal, or after both.
    const deadline = Date.now() + scaled(30_000);
    while (!savedFiles().some((name) => !saved.has(name))) {
      if (Date.now() > deadline) throw new Error('timed out waiting for the hand-off');
      await sleep(1);
    }
    await sleep(KILL_DELAYS_MS[round]);
    await killApp();
    suite.app = await suite.app.restart();
    await settled();
  }
  await shot('killed-at-hand-off');
  expect((await storedKeys()).size).toBe(before.size + ROUNDS);
}, 600_000);
