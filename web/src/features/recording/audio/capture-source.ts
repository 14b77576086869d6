// What both capture sources share: the host's audio event they listen to, their flags,
// their two callbacks, and a count of events for the log every two seconds.
import { base64ToBytes } from '../../../platform/desktop/base64';
import { listen, type HostEventName, type UnlistenFn } from '../../../platform/host';
import type { AudioDataPayload } from '../../../platform/host-types';
import type { AudioChunk } from './audio-chunk';

export type { AudioDataPayload };

export const decodeAudio = (payload: AudioDataPayload) => base64ToBytes(payload.data);

export abstract class CaptureSource<Device> {
  protected capturing = false;
  protected paused = false;
  protected sampleRate = 16_000;
  protected device: Device | null = null;
  protected chunkCallback: ((chunk: AudioChunk) => void) | null = null;
  protected errorCallback: ((error: Error) => void) | null = null;
  private unlisten: UnlistenFn | null = null;
  private eventCount = 0;
  private lastReport = Date.now();

  private readonly tag: string;
  private readonly eventName: HostEventName;

  constructor(tag: string, eventName: HostEventName) {
    this.tag = tag;
    this.eventName = eventName;
  }

  get isCapturing(): boolean {
    return this.capturing;
  }

  get currentDevice(): Device | null {
    return this.device;
  }

  onChunk(callback: (chunk: AudioChunk) => void): void {
    this.chunkCallback = callback;
  }

  onError(callback: (error: Error) => void): void {
    this.errorCallback = callback;
  }

  pauseCapture(): void {
    if (!this.capturing || this.paused) return;
    this.paused = true;
    this.afterPause();
  }

  resumeCapture(): void {
    if (!this.capturing || !this.paused) return;
    this.paused = false;
    this.afterResume();
  }

  dispose(): void {
    this.stopCapture();
    this.chunkCallback = null;
    this.errorCallback = null;
  }

  abstract stopCapture(): void;
  protected abstract accept(payload: AudioDataPayload): void;
  protected afterPause(): void {}
  protected afterResume(): void {}

  protected async subscribe(): Promise<void> {
    const unlisten = await listen<AudioDataPayload>(this.eventName, (payload) => {
      if (!this.capturing || this.paused) return;
      this.countEvent(payload.sample_rate);
      this.accept(payload);
    });
    // Stopped while the subscription was on its way.
    if (!this.capturing) void unlisten();
    else this.unlisten = unlisten;
  }

  protected unsubscribe(): void {
    void this.unlisten?.();
    this.unlisten = null;
  }

  protected fail(step: string, cause: unknown): Error {
    const error = cause instanceof Error ? cause : new Error(step);
    console.error(`${this.tag} ${step}:`, cause);
    this.errorCallback?.(error);
    return error;
  }

  private countEvent(sampleRate: number): void {
    this.eventCount += 1;
    const now = Date.now();
    if (now - this.lastReport <= 2_000) return;
    const rate = this.tag.includes('Microphone') ? ` (sample_rate=${sampleRate})` : '';
    console.log(
      `${this.tag} Received ${this.eventCount} ${this.eventName} events in last 2s${rate}`,
    );
    this.eventCount = 0;
    this.lastReport = now;
  }
}
