// The microphone is unplugged in the middle of a recording on a private sound server: the
// user is told, the other party's voice on the speakers never takes the microphone's place
// (neither in the audio sent as the user's to the speech service nor in the file), the
// microphone's stretch stays silent until another microphone is plugged in, which the
// recording then follows and names. A start while the sound server is gone says so.
// Screenshots go to TOLVEK_SCREENSHOT_DIR (a temporary folder by default).
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { expect, it } from 'vitest';
import {
  pulseRecordingApp,
  readWav,
  recordingButtons,
  toneShare,
} from './support/recording-app.ts';

const USER = { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' };
const VOICE_HZ = 440;
const SPEAKERS_HZ = 1_000;
const NEW_MIC_HZ = 660;
const RATE = 16_000;
const GONE = 'microphone disconnected';
const FOLLOWED = 'Now recording your voice with "USB Microphone".';

const recorder = pulseRecordingApp(USER, {
  shotPrefix: 'desktop-microphone-unplug',
  microphoneHz: VOICE_HZ,
  speakersHz: SPEAKERS_HZ,
});
const { suite, audioFolder } = recorder;
const { showing, openPastOnboarding } = suite.page;
const { button: enabled, click } = recordingButtons(suite);

/** Which tones each quarter second of the samples holds, as a string of letters. */
function tonesByQuarter(samples: Int16Array): string[] {
  const quarter = RATE / 4;
  const marks: string[] = [];
  for (let start = 0; start + quarter <= samples.length; start += quarter) {
    const window = samples.subarray(start, start + quarter);
    const has = (frequency: number) => toneShare(window, RATE, frequency) > 0.05;
    marks.push(
      `${has(VOICE_HZ) ? 'v' : ''}${has(SPEAKERS_HZ) ? 's' : ''}${has(NEW_MIC_HZ) ? 'n' : ''}`,
    );
  }
  return marks;
}

/** The audio the stand-in's speech service received on each connection. */
async function speechAudio(): Promise<Int16Array[]> {
  const connections = (await (
    await fetch(`${suite.standin.origin}/__control/speech`)
  ).json()) as unknown[];
  return Promise.all(
    connections.map(async (_, index) => {
      const response = await fetch(`${suite.standin.origin}/__control/speech/${index}/audio`);
      const bytes = await response.arrayBuffer();
      return new Int16Array(bytes, 0, bytes.byteLength >> 1);
    }),
  );
}

it('never records the speakers as the microphone, keeps its stretch silent, and follows the next one', async () => {
  await openPastOnboarding('#/app');
  await enabled('Start Recording');
  await click('Start Recording');
  await enabled('Stop');
  await sleep(3_000);

  await recorder.pulse.unplugMicrophone();
  const unpluggedAt = Date.now();
  await showing(GONE, 30_000);
  await sleep(Math.max(0, 4_000 - (Date.now() - unpluggedAt)));
  // The word stays while no microphone is there; the device list's own word has gone by now.
  await showing(GONE);
  await suite.page.shot('disconnected');

  await recorder.pulse.plugMicrophone('USB Microphone', NEW_MIC_HZ);
  const pluggedAt = Date.now();
  await showing(FOLLOWED, 30_000);
  await suite.page.shot('followed');
  await sleep(3_000);

  await click('Stop');
  const file = await recorder.savedFile();

  // What was sent to the speech service as the user's own voice: the first microphone, then
  // the one plugged in, and never the speakers.
  const streams = await speechAudio();
  const voice = streams.filter((samples) => toneShare(samples, RATE, VOICE_HZ) > 0.01);
  expect(voice.length).toBeGreaterThan(0);
  for (const samples of voice) {
    expect(toneShare(samples, RATE, SPEAKERS_HZ)).toBeLessThan(0.005);
    expect(toneShare(samples, RATE, NEW_MIC_HZ)).toBeGreaterThan(0.01);
  }

  // The file: the speakers throughout; the first microphone up to the unplugging, then a
  // stretch of neither microphone as long as none was there, then the new one to the end.
  const wav = readWav(readFileSync(join(audioFolder(), file)));
  const marks = tonesByQuarter(wav.left);
  const lastVoice = marks.findLastIndex((mark) => mark.includes('v'));
  const firstNew = marks.findIndex((mark) => mark.includes('n'));
  expect(lastVoice).toBeGreaterThan(4);
  expect(firstNew).toBeGreaterThan(lastVoice);
  const silentQuarters = firstNew - lastVoice - 1;
  const awayQuarters = (pluggedAt - unpluggedAt) / 250;
  // The plugged-in microphone is heard once the host has followed it: up to a few seconds
  // on a busy machine.
  expect(silentQuarters).toBeGreaterThan(awayQuarters - 4);
  expect(silentQuarters).toBeLessThan(awayQuarters + 16);
  expect(marks.slice(0, lastVoice).every((mark) => !mark.includes('n'))).toBe(true);
  expect(marks.slice(firstNew).every((mark) => !mark.includes('v'))).toBe(true);
  expect(marks.slice(2, -2).every((mark) => mark.includes('s'))).toBe(true);
  expect(marks.slice(-6, -1).every((mark) => mark.includes('n'))).toBe(true);
  await suite.page.shot('saved');
}, 240_000);

it('says the sound system is not running when a recording starts without it', async () => {
  await enabled('Start Recording');
  await recorder.pulse.kill();
  await click('Start Recording');
  await showing('The sound system is not running', 30_000);
  await suite.page.shot('no-sound-system');
  await enabled('Start Recording');
}, 120_000);
