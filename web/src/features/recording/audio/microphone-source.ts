// The microphone as the host captures it: its 16 kHz events grouped into chunks of about
// 50 ms, by the first event past 50 ms or by a 50 ms timer, whichever comes first.
import { invoke } from '../../../platform/host';
import type { MicCaptureResult } from '../../../platform/host-commands';
import type { InputDevice } from '../devices/microphone-choice';
import { nextChunkId } from './audio-chunk';
import { CaptureSource, decodeAudio, type AudioDataPayload } from './capture-source';
import { concatBytes } from './wav';

const TAG = '[NativeMicrophoneSource]';
const CHUNK_MS = 50;

export async function listMicrophones(): Promise<InputDevice[]> {
  const devices = await invoke('list_mic_devices');
  return devices.map((device) => ({
    id: device.id,
    name: device.name,
    type: 'microphone' as const,
    isDefault: device.isDefault,
  }));
}

export class NativeMicrophoneSource extends CaptureSource<InputDevice> {
  private buffer: Uint8Array[] = [];
  private bufferStart = Date.now();
  private timer: ReturnType<typeof setInterval> | null = null;
  private fallback = false;
  private actualDeviceName: string | null = null;

  constructor() {
    super(TAG, 'mic-audio-data');
  }

  get usedFallback(): boolean {
    return this.fallback;
  }

  get actualName(): string | null {
    return this.actualDeviceName;
  }

  async listDevices(): Promise<InputDevice[]> {
    try {
      return await listMicrophones();
    } catch (cause) {
      this.fail('Failed to list devices', cause);
      return [];
    }
  }

  async startCapture(deviceId: string | null): Promise<void> {
    if (this.capturing) {
      console.warn(`${TAG} Already capturing`);
      return;
    }
    this.capturing = true;
    this.paused = false;
    this.fallback = false;
    this.actualDeviceName = null;
    this.bufferStart = Date.now();
    try {
      await this.subscribe();
      const result: MicCaptureResult | null = deviceId
        ? await invoke('start_mic_capture_device', { deviceId })
        : await invoke('start_mic_capture');
      if (result) {
        this.fallback = result.usedFallback;
        this.actualDeviceName = result.deviceName;
        if (result.usedFallback)
          console.warn(
            `${TAG} ⚠️ Requested device not found, using fallback: '${result.deviceName}'`,
          );
      }
      const devices = await this.listDevices();
      this.device =
        (result && devices.find((device) => device.name === result.deviceName)) ||
        devices.find((device) => device.id === deviceId) ||
        (!result && !deviceId
          ? (devices.find((device) => device.isDefault) ?? devices[0] ?? null)
          : null);
      this.startTimer();
      console.log(
        `${TAG} ✅ Capture started: '${this.device?.name ?? result?.deviceName ?? ''}'${this.fallback ? ' (FALLBACK)' : ''}`,
      );
    } catch (cause) {
      this.undo();
      throw this.fail('Failed to start capture', cause);
    }
  }

  stopCapture(): void {
    if (!this.capturing) return;
    console.log(`${TAG} Stopping capture...`);
    this.emitChunk();
    invoke('stop_mic_capture').catch((cause: unknown) =>
      console.error(`${TAG} Failed to stop capture:`, cause),
    );
    this.undo();
    console.log(`${TAG} Capture stopped`);
  }

  protected accept(payload: AudioDataPayload): void {
    this.sampleRate = payload.sample_rate || this.sampleRate;
    if (this.buffer.length === 0) this.bufferStart = Date.now();
    this.buffer.push(decodeAudio(payload));
    if (Date.now() - this.bufferStart >= CHUNK_MS) this.emitChunk();
  }

  protected afterPause(): void {
    this.stopTimer();
  }

  protected afterResume(): void {
    this.bufferStart = Date.now();
    this.startTimer();
  }

  private emitChunk(): void {
    if (this.buffer.length === 0 || !this.chunkCallback) return;
    const now = Date.now();
    const data = concatBytes(this.buffer);
    const chunk = {
      id: nextChunkId('input', now),
      source: 'input' as const,
      data,
      timestamp: this.bufferStart,
      duration: now - this.bufferStart,
      sampleRate: this.sampleRate,
    };
    this.buffer = [];
    this.bufferStart = now;
    this.chunkCallback(chunk);
  }

  private startTimer(): void {
    this.stopTimer();
    this.timer = setInterval(() => {
      if (this.capturing && !this.paused) this.emitChunk();
    }, CHUNK_MS);
  }

  private stopTimer(): void {
    if (this.timer) clearInterval(this.timer);
    this.timer = null;
  }

  private undo(): void {
    this.stopTimer();
    this.unsubscribe();
    this.buffer = [];
    this.capturing = false;
    this.paused = false;
    this.device = null;
  }
}
