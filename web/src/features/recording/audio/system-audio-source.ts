// The sound every other app plays, as the host captures it: one chunk per event.
import { invoke } from '../../../platform/host';
import type { OutputDevice } from '../devices/microphone-choice';
import { nextChunkId } from './audio-chunk';
import { CaptureSource, decodeAudio, type AudioDataPayload } from './capture-source';

const TAG = '[SystemAudioSource]';

export const ALL_SYSTEM_AUDIO: OutputDevice = {
  id: '__ALL_SYSTEM_AUDIO__',
  name: 'All System Audio',
  type: 'application',
};

export class SystemAudioSource extends CaptureSource<OutputDevice> {
  constructor() {
    super(TAG, 'system-audio-data');
  }

  async startCapture(): Promise<void> {
    if (this.capturing) {
      console.warn(`${TAG} Already capturing`);
      return;
    }
    console.log(`${TAG} Starting capture...`, { mode: 'all-system' });
    this.capturing = true;
    try {
      await this.subscribe();
      await invoke('start_all_audio_capture');
      this.device = ALL_SYSTEM_AUDIO;
      console.log(`${TAG} Capture started successfully`);
    } catch (cause) {
      this.unsubscribe();
      this.capturing = false;
      this.paused = false;
      throw this.fail('Failed to start capture', cause);
    }
  }

  stopCapture(): void {
    if (!this.capturing) return;
    console.log(`${TAG} Stopping capture...`);
    invoke('stop_audio_capture').catch((cause: unknown) =>
      console.error(`${TAG} Failed to stop capture:`, cause),
    );
    this.unsubscribe();
    this.capturing = false;
    this.paused = false;
    this.device = null;
    console.log(`${TAG} Capture stopped`);
  }

  protected accept(payload: AudioDataPayload): void {
    try {
      const data = decodeAudio(payload);
      const rate = payload.sample_rate || this.sampleRate;
      this.sampleRate = rate;
      this.chunkCallback?.({
        id: nextChunkId('output'),
        source: 'output',
        data,
        timestamp: Date.now(),
        duration: Math.round((data.length / 2 / rate) * 1000),
        sampleRate: rate,
      });
    } catch (cause) {
      console.error(`${TAG} Error processing audio data:`, cause);
    }
  }
}
