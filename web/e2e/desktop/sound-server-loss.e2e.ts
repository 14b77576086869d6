// The sound server dies in the middle of a recording and comes back: the user is told at
// once and again when it is back, the recording goes on by itself, the missed stretch is
// silence in the file, and the service is told the length of the audio it receives. A Stop
// while the server is still away saves as much as was recorded.
// Screenshots go to TOLVEK_SCREENSHOT_DIR (a temporary folder by default).
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { expect, it } from 'vitest';
import { waitFor } from './desktop-app.ts';
import { pulseRecordingApp, readWav, recordingButtons } from './support/recording-app.ts';

const USER = { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' };
const LOST = 'Recording interrupted: the sound system stopped.';
const BACK = 'The sound system is back: recording goes on.';

const recorder = pulseRecordingApp(USER, {
  shotPrefix: 'desktop-sound-server-loss',
  microphoneHz: 440,
  speakersHz: 1_000,
});
const { suite, audioFolder, savedFiles } = recorder;
const { showing, openPastOnboarding } = suite.page;
const { button: enabled, click } = recordingButtons(suite);

/** The loudest sample of each tenth of a second. */
function peaksByTenth(samples: Int16Array, rate: number): number[] {
  const tenth = rate / 10;
  const peaks: number[] = [];
  for (let start = 0; start + tenth <= samples.length; start += tenth) {
    let peak = 0;
    for (let i = start; i < start + tenth; i += 1) peak = Math.max(peak, Math.abs(samples[i]));
    peaks.push(peak);
  }
  return peaks;
}

/** Where the longest run of silent tenths begins, and how many it holds. */
function longestSilence(peaks: number[]): { start: number; length: number } {
  let best = { start: 0, length: 0 };
  let start = 0;
  peaks.forEach((peak, index) => {
    if (peak !== 0) start = index + 1;
    else if (index + 1 - start > best.length) best = { start, length: index + 1 - start };
  });
  return best;
}

/**
 * Records for three seconds, kills the sound server, waits for the user to be told, and
 * lets three seconds pass from the kill; gives when the recording started and the kill came.
 */
async function recordThenLoseTheServer(
  shot: string,
): Promise<{ started: number; killedAt: number }> {
  await enabled('Start Recording');
  const started = Date.now();
  await click('Start Recording');
  await enabled('Stop');
  await sleep(3_000);

  await recorder.pulse.kill();
  const killedAt = Date.now();
  await showing(LOST, 30_000);
  await suite.page.shot(shot);
  await sleep(Math.max(0, 3_000 - (Date.now() - killedAt)));
  return { started, killedAt };
}

/** The service's record of the recording saved as `file`, once it is there. */
const serviceRecording = (file: string) =>
  waitFor('the recording on the service', async () => {
    const all =
      await suite.standin.control.fixture<Record<string, { id: string; duration: number }[]>>(
        'recordings',
      );
    return all[USER.uid]?.find((recording) => recording.id === file.replace(/\.wav$/, ''));
  });

it('tells the user, records on once the server is back, and keeps the file as long as the recording', async () => {
  await openPastOnboarding('#/app');
  const { started, killedAt } = await recordThenLoseTheServer('lost');

  await recorder.pulse.restart();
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
  const file = await recorder.savedFile();
  const wav = readWav(readFileSync(join(audioFolder(), file)));
  const tenths = peaksByTenth(wav.left, wav.rate);
  // Never longer than the recording ran; and the stretch without a server is in it: from the
  // kill to the end it holds as much as the clock ran, beside what came before the kill.
  expect(wav.seconds).toBeLessThan((stoppedAt - started) / 1_000 + 0.5);
  expect(wav.seconds).toBeGreaterThan((stoppedAt - killedAt) / 1_000 + 1);
  // The stretch without a server is silence in the file, as long as the server was away (its
  // end waits a second or two more for the returned server's first audio), with the tone
  // before it and again up to the end. It is found in the file: a busy machine can put the
  // app's stop a second after the test's click, so times counted from the click miss it.
  const silence = longestSilence(tenths);
  const awayTenths = Math.round((backAt - killedAt) / 100);
  expect(silence.length).toBeGreaterThan(awayTenths - 16);
  expect(silence.length).toBeLessThan(awayTenths + 40);
  expect(Math.min(...tenths.slice(silence.start - 15, silence.start - 5))).toBeGreaterThan(2_000);
  expect(Math.min(...tenths.slice(-20, -5))).toBeGreaterThan(2_000);

  // The service is told the length of the audio it receives.
  expect((await serviceRecording(file)).duration).toBe(Math.floor(wav.seconds));
  await suite.page.shot('saved');
}, 240_000);

it('saves the length that was recorded when stopped while the sound server is away', async () => {
  const before = savedFiles();
  const { started, killedAt } = await recordThenLoseTheServer('stop-while-away');
  await enabled('Stop');
  await click('Stop');
  const stoppedAt = Date.now();
  const file = await waitFor('the recording stopped while the server was away', () =>
    Promise.resolve(savedFiles().find((name) => !before.includes(name))),
  );
  const wav = readWav(readFileSync(join(audioFolder(), file)));
  const recorded = (stoppedAt - started) / 1_000;
  console.log(
    `[sound-server-loss] recorded ${recorded.toFixed(2)} s, saved ${wav.seconds.toFixed(2)} s`,
  );
  // The app's clock starts once the capture runs and ends once the stop reaches it: a little
  // after the test's clicks, never before.
  expect(wav.seconds).toBeLessThan(recorded + 1);
  expect(wav.seconds).toBeGreaterThan(recorded - 1);
  // The tone up to the kill, silence from there to the end.
  const tenths = peaksByTenth(wav.left, wav.rate);
  const silence = longestSilence(tenths);
  expect(silence.start + silence.length).toBe(tenths.length);
  expect(silence.length).toBeGreaterThan(Math.round((stoppedAt - killedAt) / 100) - 10);
  expect(Math.min(...tenths.slice(silence.start - 15, silence.start - 5))).toBeGreaterThan(2_000);

  expect((await serviceRecording(file)).duration).toBe(Math.floor(wav.seconds));
  await suite.page.shot('stopped-while-away');
  await recorder.pulse.restart();
}, 180_000);
