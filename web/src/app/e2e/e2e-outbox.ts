// End-to-end builds only: the upload outbox and its worker, reachable from a test driving
// the page (window.__TOLVEK_E2E__.outbox). A test starts the worker itself where the
// recording controller would, and hands recordings off as a finished recording would.
import { handOffRecording } from '../../features/uploads/outbox/hand-off';
import {
  startWorker,
  subscribeToWorkerEvents,
  type UploadWorkerEvent,
} from '../../features/uploads/worker/upload-worker';

export interface E2eOutbox {
  startWorker(): void;
  /** Hands off `size` bytes of audio as a WAV recording of the user; gives the recording id. */
  handOff(size: number, userId: string): Promise<string>;
  /** Every worker event so far. */
  events: UploadWorkerEvent[];
}

declare global {
  interface TolvekE2eHooks {
    outbox?: E2eOutbox;
  }
}

export function installE2eOutbox(): void {
  const events: UploadWorkerEvent[] = [];
  subscribeToWorkerEvents((event) => events.push(event));
  window.__TOLVEK_E2E__ = {
    ...window.__TOLVEK_E2E__,
    outbox: {
      startWorker,
      events,
      async handOff(size, userId) {
        const audio = new Uint8Array(size);
        for (let i = 0; i < size; i++) audio[i] = i % 251;
        const { recordingId } = await handOffRecording({
          audio,
          mimeType: 'audio/wav',
          duration: 90_000,
          title: 'Conversation on Jun 13th at 09:00',
          userId,
        });
        return recordingId;
      },
    },
  };
}
