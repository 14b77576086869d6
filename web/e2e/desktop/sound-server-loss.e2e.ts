// The sound server dies in the middle of a recording and comes back: the user is told at
// once and again when it is back, the recording goes on by itself, the missed stretch is
// silence in the file, and the service is told the length of the audio it receives.
// Screenshots go to TOLVEK_SCREENSHOT_DIR (a temporary folder by default).
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { afterAll, beforeAll, expect, it } from 'vitest';
import { waitFor } from './desktop-app.ts';
import { startPrivatePulse, type PrivatePulse } from './support/private-pulse.ts';
import { signedInApp } from './support/signed-in-app.ts';

const USER = { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' };
const LOST = 'Recording interrupted: the sound system stopped.';
const BACK = 'The sound system is back: recording goes on.';

let pulse: PrivatePulse;

// Registered before the app's set-up, so the sound server outlives the app.
beforeAll(async () => {
  pulse = await startPrivatePulse(440);
  await pulse.playTone(1_000);
});
afterAll(async () => {
  await pulse?.stop();
});

const suite = signedInApp(USER, {
  shotPrefix: 'desktop-sound-server-loss',
  env: () => ({
    TOLVEK_OS_SIM: JSON.stringify({
      permissions: { microphone: 'granted', screenContent: true, accessibility: true },
    }),
    PULSE_SERVER: pulse.address,
  }),
});
const { until, showing, click, openPastOnboarding } = suite.page;

const enabled = (label: string) =>
  until(
    `the button ${label}`,
    `return [...document.querySelectorAll('button')].some((b) => !b.disabled &&
      (b.getAttribute('aria-label') === arguments[0] || b.textContent.trim() === arguments[0]))`,
    label,
  );

const audioFolder = () =>
  join(suite.app.home, 'data', 'com.stavrel.tolvek-desktop-app', 'local_recordings');
const savedFiles = () => {
  try {
    return readdirSync(audioFolder()).filter((name) => name.endsWith('.wav'));
  } catch {
    return [];
  }
};

/** Seconds of audio in a 16 kHz WAV file, and the loudness of each tenth of a second. */
function readWav(bytes: Buffer) {
  const channels = bytes.readUInt16LE(22);
  const data = bytes.subarray(44, 44 + bytes.readUInt32LE(40));
  const samples = new Int16Array(data.buffer.slice(data.byteOffset, data.byteOffset + data.length));
  const left = samples.filter((_, index) => index % channels === 0);
  const tenths: number[] = [];
  for (let start = 0; start + 1_600 <= left.length; start += 1_600) {
    let peak = 0;
    for (let i = start; i < start + 1_600; i += 1) peak = Math.max(peak, Math.abs(left[i]));
    tenths.push(peak);
  }
  return { seconds: left.length / 16_000, tenths };
}

it('tells the user, records on once the server is back, and keeps the file as long as the recording', async () => {
  await openPastOnboarding('#/app');
  await enabled('Start Recording');
  const started = Date.now();
  await click('Start Recording');
  await enabled('Stop');
  await sleep(3_000);

  await pulse.kill();
  const killedAt = Date.now();
  await showing(LOST, 30_000);
  await suite.page.shot('lost');
  await sleep(Math.max(0, 3_000 - (Date.now() - killedAt)));

  await pulse.restart();
  const backAt = Date.now();
  await showing(BACK, 30_000);
  await suite.page.shot('back');
  // The returned server's monitor hands a new listener its first audio a second or two
  // after the capture is back (the silence until then is counted in the gap): a few
  // seconds more, so that the file ends in recorded audio.
  await sleep(5_000);

  await enabled('Stop');
  await click('Stop');
  const stoppedAt = Date.now();
  const [file] = await waitFor('the saved file', () =>
    Promise.resolve(savedFiles().length > 0 ? savedFiles() : undefined),
  );
  const wav = readWav(readFileSync(join(audioFolder(), file)));
  // Never longer than the recording ran; and the stretch without a server is in it: from the
  // kill to the end it holds as much as the clock ran, beside what came before the kill.
  expect(wav.seconds).toBeLessThan((stoppedAt - started) / 1_000 + 0.5);
  expect(wav.seconds).toBeGreaterThan((stoppedAt - killedAt) / 1_000 + 1);
  // Counted back from the end of the file, where the stop was: silence while the server was away.
  const fromEnd = (at: number) => wav.tenths.length - Math.round((stoppedAt - at) / 100);
  const gap = wav.tenths.slice(fromEnd(killedAt) + 8, fromEnd(backAt) - 8);
  expect(gap.length).toBeGreaterThan(5);
  expect(Math.max(...gap)).toBe(0);
  expect(
    Math.min(...wav.tenths.slice(fromEnd(killedAt) - 15, fromEnd(killedAt) - 5)),
  ).toBeGreaterThan(2_000);
  expect(Math.min(...wav.tenths.slice(-20, -5))).toBeGreaterThan(2_000);

  // The service is told the length of the audio it receives.
  const recordingId = file.replace(/\.wav$/, '');
  const recordings = await waitFor('the recording on the service', async () => {
    const all =
      await suite.standin.control.fixture<Record<string, { id: string; duration: number }[]>>(
        'recordings',
      );
    return all[USER.uid]?.find((recording) => recording.id === recordingId);
  });
  expect(recordings.duration).toBe(Math.floor(wav.seconds));
  await suite.page.shot('saved');
}, 240_000);
