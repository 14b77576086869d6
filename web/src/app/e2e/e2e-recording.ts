// End-to-end builds only: a whole recording session whose two sources this page feeds itself
// (window.__TOLVEK_E2E__.recording), for the memory benchmark. The audio arrives as the host's
// own "mic-audio-data" and "system-audio-data" events, as fast as the session takes it, goes to
// the speech service and the spool like live audio, and is assembled into the WAV at stop.
import { hostSpoolFs, spoolRoot } from '../../features/recording/audio/host-spool-fs';
import { TRANSCRIPTION_SERVICE } from '../../features/recording/controller/recording-analytics';
import { RecordingSession } from '../../features/recording/session/recording-session';
import { config } from '../../lib/config';
import { bytesToBase64 } from '../../platform/desktop/base64';
import { exists } from '../../platform/desktop/fs';
import { emit } from '../../platform/host';
import type { E2eRecording } from './e2e-recording-run';

declare global {
  interface TolvekE2eHooks {
    recording?: E2eRecording;
  }
}

/** One event of the host: 20 ms of 16 kHz 16-bit mono. */
const EVENT_BYTES = 640;
const EVENTS_PER_SECOND = 50;

function audioEvent(seed: number) {
  // A fresh block each time, as each of the host's events is.
  const bytes = new Uint8Array(EVENT_BYTES).fill(seed % 251);
  return { data: bytesToBase64(bytes), length: EVENT_BYTES / 2, sample_rate: 16_000 };
}

const hook: E2eRecording = {
  fedSeconds: 0,
  async record(seconds) {
    const root = await spoolRoot();
    const session = new RecordingSession({
      apiKey: config.speechKeys[TRANSCRIPTION_SERVICE] ?? '',
      service: TRANSCRIPTION_SERVICE,
      speechEndpoint: config.speechUrl,
      fs: hostSpoolFs,
      spoolRoot: root,
      // The benchmark's own: a folder it leaves behind is nobody's recording to hand on.
      userId: 'benchmark',
    });
    const errors: string[] = [];
    session.onError((error) => errors.push(error.message));
    await session.start(null);
    hook.fedSeconds = 0;
    const began = performance.now();
    for (let second = 0; second < seconds; second++) {
      for (let event = 0; event < EVENTS_PER_SECOND; event++) {
        void emit('mic-audio-data', audioEvent(second * EVENTS_PER_SECOND + event));
        void emit('system-audio-data', audioEvent(second * EVENTS_PER_SECOND + event + 7));
      }
      // One round trip to the host per second of audio: the spool's writes, queued before it,
      // keep pace with the feed instead of piling up in the page as a faster feed would.
      await exists(root);
      hook.fedSeconds = second + 1;
    }
    const fed = performance.now();
    const result = await session.stop();
    const assembled = performance.now();
    await hostSpoolFs.remove(result.folder);
    session.dispose();
    return {
      size: result.mergedAudio.size,
      channels: result.mergedAudio.channels,
      captions: result.segments.length,
      feedMs: fed - began,
      assembleMs: assembled - fed,
      errors,
    };
  },
};

export function installE2eRecording(): void {
  window.__TOLVEK_E2E__ = { ...window.__TOLVEK_E2E__, recording: hook };
}
