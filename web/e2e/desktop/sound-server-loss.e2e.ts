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
    `return [...document.querySelectorAll('button')].some((b) => b.textContent.trim() === arguments[0] && !b.disabled)`,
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
  await click('Start Recording');
  await enabled('Stop');
  const started = Date.now();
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
  await sleep(3_000);

  await enabled('Stop');
  await click('Stop');
  const recorded = (Date.now() - started) / 1_000;
  const [file] = await waitFor('the saved file', () =>
    Promise.resolve(savedFiles().length > 0 ? savedFiles() : undefined),
  );
  const wav = readWav(readFileSync(join(audioFolder(), file)));
  // As long as the recording ran: the stretch without a server is in it, as silence.
  expect(wav.seconds).toBeGreaterThan(recorded - 1.5);
  expect(wav.seconds).toBeLessThan(recorded + 0.5);
  const gapStart = Math.ceil((killedAt - started) / 100) + 3;
  const gapEnd = Math.floor((backAt - started) / 100) - 3;
  expect(gapEnd).toBeGreaterThan(gapStart);
  expect(Math.max(...wav.tenths.slice(gapStart, gapEnd))).toBe(0);
  expect(Math.min(...wav.tenths.slice(5, 25))).toBeGreaterThan(2_000);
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
