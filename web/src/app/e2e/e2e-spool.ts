// End-to-end builds only: a recording's audio path without the sound server, for the
// memory benchmark (window.__TOLVEK_E2E__.spool): both sources spooled to the host's disk
// at full speed and assembled into one WAV file, as a session does between start and stop.
import { assembleWav } from '../../features/recording/audio/assemble-wav';
import { hostSpoolFs, spoolRoot } from '../../features/recording/audio/host-spool-fs';
import { PcmSpool } from '../../features/recording/audio/pcm-spool';

export interface E2eSpool {
  /** Feeds `seconds` of 50 ms chunks per source; gives the WAV's size and the time taken. */
  record(seconds: number): Promise<{ size: number; feedMs: number; assembleMs: number }>;
}

declare global {
  interface TolvekE2eHooks {
    spool?: E2eSpool;
  }
}

const CHUNK_BYTES = 1_600;

async function record(seconds: number) {
  const fs = hostSpoolFs;
  const folder = fs.join(await spoolRoot(), `bench_${Date.now()}`);
  await fs.mkdir(folder);
  const failures: Error[] = [];
  const input = new PcmSpool(fs, folder, 'input', (error) => failures.push(error));
  const output = new PcmSpool(fs, folder, 'output', (error) => failures.push(error));
  const began = performance.now();
  for (let chunk = 0; chunk < seconds * 20; chunk++) {
    // A fresh block each time, as decoded audio events are.
    const bytes = new Uint8Array(CHUNK_BYTES).fill(chunk % 251);
    input.push(bytes);
    output.push(bytes.slice());
    // Let the writes run, as the event loop does between host events.
    if (chunk % 20 === 19) await Promise.all([input.flush(), output.flush()]);
  }
  await Promise.all([input.flush(), output.flush()]);
  const fed = performance.now();
  const wav = await assembleWav(fs, folder, fs.join(folder, 'recording.wav'));
  const assembled = performance.now();
  await fs.remove(folder);
  if (failures.length > 0) throw failures[0]!;
  return { size: wav.size, feedMs: fed - began, assembleMs: assembled - fed };
}

export function installE2eSpool(): void {
  window.__TOLVEK_E2E__ = { ...window.__TOLVEK_E2E__, spool: { record } };
}
