// What the recording desktop tests share: an app that records from a private sound server,
// pressing the page's buttons by label, finding and reading a saved WAV file, and waiting for
// a recording's audio at the stand-in's storage.
import { readdirSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, expect } from 'vitest';
import { waitFor } from '../desktop-app.ts';
import { startPrivatePulse, type PrivatePulse } from './private-pulse.ts';
import { signedInApp, type SignedInApp } from './signed-in-app.ts';

const buttonScript = `[...document.querySelectorAll('button')].find(
  (b) => b.getAttribute('aria-label') === arguments[0] || b.textContent.trim() === arguments[0])`;

export function recordingButtons(suite: SignedInApp) {
  const { inPage } = suite.page;
  /** Waits until the button labelled `label` is there and enabled. */
  const button = (label: string, timeoutMs?: number) =>
    waitFor(
      `the button ${label}`,
      () =>
        inPage<boolean>(`const b = ${buttonScript}; return !!b && !b.disabled;`, label).then(
          (ok) => ok || undefined,
        ),
      timeoutMs,
    );
  async function click(label: string) {
    await button(label);
    await inPage(`(${buttonScript}).click();`, label);
  }
  return { button, click };
}

/** The folder of the app's saved recordings under a data folder (the app's `$XDG_DATA_HOME`). */
export const localRecordingsFolder = (dataHome: string) =>
  join(dataHome, 'com.stavrel.tolvek-desktop-app', 'local_recordings');

/** The WAV files in `folder` (none while it does not exist yet). */
export function savedWavFiles(folder: string): string[] {
  try {
    return readdirSync(folder).filter((name) => name.endsWith('.wav'));
  } catch {
    return [];
  }
}

export interface Wav {
  channels: number;
  rate: number;
  seconds: number;
  left: Int16Array;
}

export function readWav(bytes: Buffer): Wav {
  expect(bytes.toString('latin1', 0, 4)).toBe('RIFF');
  const channels = bytes.readUInt16LE(22);
  const rate = bytes.readUInt32LE(24);
  const data = bytes.subarray(44, 44 + bytes.readUInt32LE(40));
  const samples = new Int16Array(data.buffer.slice(data.byteOffset, data.byteOffset + data.length));
  const left = samples.filter((_, index) => index % channels === 0);
  return { channels, rate, seconds: left.length / rate, left };
}

/** The audio the stand-in's storage holds for the recording, once its upload succeeded. */
export async function storedAudio(
  suite: SignedInApp,
  uid: string,
  recordingId: string,
  timeoutMs = 60_000,
): Promise<Buffer> {
  const key = `${uid}/recordings/${recordingId}.wav`;
  await waitFor(
    'the upload to storage',
    async () =>
      (await suite.standin.control.requests({ method: 'PUT', path: `/storage/${key}` })).some(
        (request) => request.status === 200,
      ) || undefined,
    timeoutMs,
  );
  const stored = await fetch(`${suite.standin.origin}/__control/storage/${key}`);
  return Buffer.from(await stored.arrayBuffer());
}

/** Strength of one frequency in the samples (Goertzel), relative to the signal's power. */
export function toneShare(samples: Int16Array, rate: number, frequency: number): number {
  const coefficient = 2 * Math.cos((2 * Math.PI * frequency) / rate);
  let previous = 0;
  let beforePrevious = 0;
  let energy = 0;
  for (const sample of samples) {
    const current = sample + coefficient * previous - beforePrevious;
    beforePrevious = previous;
    previous = current;
    energy += sample * sample;
  }
  const power =
    previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
  return energy === 0 ? 0 : power / (energy * samples.length);
}

export interface PulseRecordingApp {
  suite: SignedInApp;
  /** The sound server, once the file's set-up has started it. */
  readonly pulse: PrivatePulse;
  /** The folder of the app's saved recordings. */
  audioFolder: () => string;
  savedFiles: () => string[];
  /** Waits for the first saved recording's file name. */
  savedFile: () => Promise<string>;
}

/**
 * A signed-in app recording from a private sound server whose microphone hears a tone at
 * `microphoneHz` while one at `speakersHz` plays on its output; the microphone and the
 * screen are granted. The sound server starts before the app and stops after it.
 */
export function pulseRecordingApp(
  user: Parameters<typeof signedInApp>[0],
  options: { shotPrefix: string; microphoneHz: number; speakersHz: number },
): PulseRecordingApp {
  let pulse: PrivatePulse | undefined;
  const started = () => {
    if (!pulse) throw new Error('the sound server is not running');
    return pulse;
  };
  // Registered before the app's set-up, so the sound server outlives the app.
  beforeAll(async () => {
    pulse = await startPrivatePulse(options.microphoneHz);
    await pulse.playTone(options.speakersHz);
  });
  afterAll(async () => {
    await pulse?.stop();
  });

  const suite = signedInApp(user, {
    shotPrefix: options.shotPrefix,
    env: () => ({
      TOLVEK_OS_SIM: JSON.stringify({
        permissions: { microphone: 'granted', screenContent: true, accessibility: true },
      }),
      PULSE_SERVER: started().address,
    }),
  });
  const audioFolder = () => localRecordingsFolder(join(suite.app.home, 'data'));
  const savedFiles = () => savedWavFiles(audioFolder());
  return {
    suite,
    get pulse() {
      return started();
    },
    audioFolder,
    savedFiles,
    savedFile: async () => {
      const [file] = await waitFor('the saved file', () =>
        Promise.resolve(savedFiles().length > 0 ? savedFiles() : undefined),
      );
      return file;
    },
  };
}
