// One live recording: the microphone and the system audio, each spooled to disk as it
// arrives and streamed to its own transcription connection, the caption boxes built from
// both, and a clock without pauses. At stop the spooled audio becomes one WAV file in the
// session's folder; the caller moves it into the outbox and removes the folder.
import type { AssembledWav } from '../audio/assemble-wav';
import { asAudioWriteError } from '../audio/audio-write-error';
import type { AudioChunk } from '../audio/audio-chunk';
import { NativeMicrophoneSource } from '../audio/microphone-source';
import { SystemAudioSource } from '../audio/system-audio-source';
import type { LiveCaptionSegment } from '../captions/caption-types';
import type { InputDevice, OutputDevice } from '../devices/microphone-choice';
import { LiveTranscriptionClient } from '../transcription/live-transcription-client';
import type { AudioCaptureNotice } from '../../../platform/host-types';
import { CaptureNotices } from './capture-notices';
import { RecordingClock } from './recording-clock';
import { recordingResult } from './recording-result';
import { removeSessionFolder, writeManifest } from './recording-manifest';
import { SessionCaptions } from './session-captions';
import { SessionEvents, type Listener } from './session-events';
import { SessionTracks } from './session-tracks';
import { startSystemAudio } from './system-audio-start';
import {
  SESSION_WAV,
  type RecordingResult,
  type SessionOptions,
  type SessionStatus,
} from './session-types';

export { SESSION_WAV };
export type { RecordingResult, SessionOptions, SessionStatus };

const TAG = '[RecordingSession]';
const TICK_MS = 100;

function randomBase36(length: number): string {
  return Math.random()
    .toString(36)
    .slice(2, 2 + length)
    .padEnd(length, '0');
}

export class RecordingSession {
  readonly sessionId = `session_${Date.now()}_${randomBase36(6)}`;
  private readonly options: SessionOptions;
  private readonly service: string;
  private readonly folder: string;
  private statusValue: SessionStatus = 'idle';
  private durationValue = 0;
  private inputDeviceValue: InputDevice | null = null;
  private outputDeviceValue: OutputDevice | null = null;
  private fallback = false;
  private mic: NativeMicrophoneSource | null = null;
  private system: SystemAudioSource | null = null;
  private inputClient: LiveTranscriptionClient | null = null;
  private outputClient: LiveTranscriptionClient | null = null;
  private readonly clock = new RecordingClock();
  private readonly tracks = new SessionTracks();
  private readonly notices = new CaptureNotices();
  private tick: ReturnType<typeof setInterval> | null = null;
  private lastResult: RecordingResult | null = null;
  /** A stop whose audio is not all in its file yet (a full disk): a later stop finishes it. */
  private unfinishedStop: { endTime: number } | null = null;
  private readonly events = new SessionEvents();
  private readonly captions = new SessionCaptions((caption) =>
    this.events.notify('caption', caption),
  );

  constructor(options: SessionOptions) {
    this.options = options;
    this.service = options.service ?? 'smallest-post';
    this.folder = options.fs.join(options.spoolRoot, this.sessionId);
    console.log(`${TAG} Created session: ${this.sessionId} with ${this.service}`);
  }

  static async listInputDevices(): Promise<InputDevice[]> {
    const source = new NativeMicrophoneSource();
    try {
      return await source.listDevices();
    } finally {
      source.dispose();
    }
  }

  get status(): SessionStatus {
    return this.statusValue;
  }
  get duration(): number {
    return this.durationValue;
  }
  get segments(): LiveCaptionSegment[] {
    return this.captions.segments;
  }
  get inputDevice(): InputDevice | null {
    return this.inputDeviceValue;
  }
  get outputDevice(): OutputDevice | null {
    return this.outputDeviceValue;
  }
  /** The user who started the recording: it is saved for them whoever is signed in later. */
  get owner(): string {
    return this.options.userId;
  }
  get usedFallbackMicrophone(): boolean {
    return this.fallback;
  }
  /** True while audio exists that no stop has turned into a file yet. */
  get holdsUnsavedAudio(): boolean {
    return this.statusValue === 'recording' || this.statusValue === 'paused';
  }

  onCaption(listener: Listener<LiveCaptionSegment>): () => void {
    return this.events.on('caption', listener);
  }
  onStatusChange(listener: Listener<SessionStatus>): () => void {
    return this.events.on('status', listener);
  }
  onDurationUpdate(listener: Listener<number>): () => void {
    return this.events.on('duration', listener);
  }
  onError(listener: Listener<Error>): () => void {
    return this.events.on('error', listener);
  }
  /** True when a capture stopped because the sound server went away, false once all record again. */
  onCaptureLost(listener: Listener<boolean>): () => void {
    return this.events.on('captureLost', listener);
  }
  /**
   * Null when the microphone went away with none in its place (its track is silent until one
   * comes), the name of the microphone the recording goes on with once it has one again.
   */
  onMicrophoneChange(listener: Listener<string | null>): () => void {
    return this.events.on('microphone', listener);
  }

  async start(deviceId: string | null): Promise<void> {
    if (this.statusValue !== 'idle') {
      console.warn(`${TAG} Cannot start - not idle`);
      return;
    }
    this.lastResult = null;
    const began = Date.now();
    console.log(`${TAG} Starting...`, {
      service: this.service,
      hasKey: Boolean(this.options.apiKey),
    });
    try {
      const { fs } = this.options;
      // The session's folder is the first thing written: a full disk says so here as it
      // does for the audio, not as the system's raw text.
      try {
        await fs.mkdir(this.folder);
        await writeManifest(fs, this.folder, {
          sessionId: this.sessionId,
          startTime: began,
          userId: this.options.userId,
        });
      } catch (cause) {
        throw asAudioWriteError(cause);
      }
      const reportError = (error: Error) => this.reportError(error);
      this.tracks.reset();
      await this.notices.listen((notice, running) => this.captureChanged(notice, running));
      this.tracks.open(fs, this.folder, reportError);

      const mic = new NativeMicrophoneSource();
      this.mic = mic;
      mic.onChunk((chunk) => this.acceptChunk(chunk));
      mic.onError(reportError);
      console.log(`${TAG} Mic source initialized`, { elapsedMs: Date.now() - began });

      this.inputClient = this.createClient();
      this.inputClient.start();
      console.log(`${TAG} Input transcription started`);

      const micStarted = mic.startCapture(deviceId).then(() => {
        this.inputDeviceValue = mic.currentDevice;
        this.fallback = mic.usedFallback;
        console.log(`${TAG} Mic capture started`, {
          elapsedMs: Date.now() - began,
          device: mic.currentDevice?.name,
          usedFallback: mic.usedFallback,
          actualDevice: mic.actualName,
        });
      });
      console.log(`${TAG} Initializing system audio capture`);
      const system = new SystemAudioSource();
      this.system = system;
      system.onChunk((chunk) => this.acceptChunk(chunk));
      system.onError(reportError);
      const systemStarted = startSystemAudio(system).then((started) => {
        this.outputDeviceValue = started ? system.currentDevice : null;
        if (!started) this.system = null;
        return started;
      });
      try {
        await micStarted;
      } catch (cause) {
        // Let system audio settle first, so the clean-up below also stops a capture that started.
        await systemStarted;
        throw cause;
      }
      if (await systemStarted) {
        this.outputClient = this.createClient();
        this.outputClient.start();
        console.log(`${TAG} Output transcription started`);
      }

      this.clock.start(Date.now());
      this.durationValue = 0;
      this.startTick();
      this.setStatus('recording');
      console.log(`${TAG} Session started successfully`, {
        input: this.inputDeviceValue?.name,
        output: this.outputDeviceValue?.name,
        totalMs: Date.now() - began,
      });
    } catch (cause) {
      console.error(`${TAG} Failed to start:`, cause);
      const error = cause instanceof Error ? cause : new Error('Failed to start recording');
      await this.cleanup();
      await removeSessionFolder(this.options.fs, this.folder).catch(() => undefined);
      this.events.notify('error', error);
      throw error;
    }
  }

  pause(): void {
    if (this.statusValue !== 'recording') {
      console.warn(`${TAG} Cannot pause - not recording`);
      return;
    }
    console.log(`${TAG} Pausing...`);
    this.clock.pause(Date.now());
    this.mic?.pauseCapture();
    this.system?.pauseCapture();
    this.stopTick();
    this.captions.flush();
    void this.tracks.flush();
    this.setStatus('paused');
  }

  resume(): void {
    if (this.statusValue !== 'paused') {
      console.warn(`${TAG} Cannot resume - not paused`);
      return;
    }
    console.log(`${TAG} Resuming...`);
    this.clock.resume(Date.now());
    this.mic?.resumeCapture();
    this.system?.resumeCapture();
    this.startTick();
    this.setStatus('recording');
  }

  /**
   * Ends the capture and makes the file. When the audio cannot all be written (a full disk)
   * it rejects with an `AudioWriteError`; the session is stopped all the same, keeps what
   * it could not write yet, and a later call tries to finish the file again.
   */
  async stop(): Promise<RecordingResult> {
    if (this.statusValue === 'idle' || this.statusValue === 'stopped') {
      if (this.lastResult) {
        console.warn(`${TAG} Stop called after stop; returning cached result`);
        return this.lastResult;
      }
      if (this.unfinishedStop) return this.finishStop(this.unfinishedStop);
      throw new Error('Cannot stop - not recording');
    }
    console.log(`${TAG} Stopping...`);
    this.mic?.stopCapture();
    this.system?.stopCapture();
    await this.inputClient?.stop();
    await this.outputClient?.stop();
    this.captions.flush();
    this.stopTick();
    this.notices.stop();
    const endTime = Date.now();
    this.durationValue = this.clock.elapsed(endTime);
    this.tracks.end(this.durationValue);
    this.unfinishedStop = { endTime };
    this.setStatus('stopped');
    return this.finishStop(this.unfinishedStop);
  }

  private async finishStop({ endTime }: { endTime: number }): Promise<RecordingResult> {
    const { fs } = this.options;
    let merged: AssembledWav;
    try {
      merged = await this.tracks.assemble(fs, this.folder, fs.join(this.folder, SESSION_WAV));
    } catch (cause) {
      const error = asAudioWriteError(cause);
      this.reportError(error);
      throw error;
    }
    this.unfinishedStop = null;
    this.tracks.close();
    const result = recordingResult(
      {
        sessionId: this.sessionId,
        folder: this.folder,
        segments: this.captions.segments,
        startTime: this.clock.startedAt,
        endTime,
      },
      merged,
    );
    this.durationValue = result.duration;
    this.lastResult = result;
    return result;
  }

  /** Drops the recording: its spooled audio is removed. */
  async discard(): Promise<void> {
    console.log(`${TAG} Discarding session...`);
    this.lastResult = null;
    await this.cleanup();
    await removeSessionFolder(this.options.fs, this.folder).catch((cause: unknown) =>
      console.error(`${TAG} Failed to remove discarded audio:`, cause),
    );
    this.setStatus('idle');
  }

  /** Ends everything that runs. Spooled audio stays on disk for recovery unless discarded. */
  dispose(): void {
    console.log(`${TAG} Disposing...`);
    void this.cleanup();
    this.events.clear();
  }

  private async cleanup(): Promise<void> {
    console.log(`${TAG} Cleanup called`);
    this.lastResult = null;
    this.stopTick();
    this.notices.stop();
    this.tracks.reset();
    this.mic?.dispose();
    this.system?.dispose();
    this.inputClient?.dispose();
    this.outputClient?.dispose();
    this.mic = this.system = null;
    this.inputClient = this.outputClient = null;
    this.captions.reset();
    // What was captured reaches the disk even when the recording is dropped: a dispose
    // without a stop leaves it for the recovery at the next start.
    await this.tracks.release();
    this.unfinishedStop = null;
    this.captions.clear();
    this.inputDeviceValue = null;
    this.outputDeviceValue = null;
  }

  private createClient(): LiveTranscriptionClient {
    const client = new LiveTranscriptionClient({
      endpoint: this.options.speechEndpoint,
      createSocket: this.options.createSocket,
    });
    client.initialize(this.options.apiKey);
    client.onTranscript((caption) => {
      console.log(`${TAG} 📝 Transcript:`, caption.text.slice(0, 60), `(${caption.source})`);
      this.captions.add(caption);
    });
    client.onError((error) => this.reportError(error));
    return client;
  }

  private acceptChunk(chunk: AudioChunk): void {
    this.tracks.accept(chunk, this.clock.elapsed(Date.now()));
    (chunk.source === 'input' ? this.inputClient : this.outputClient)?.feedAudio(chunk);
  }

  private captureChanged(
    { source, reason, deviceName }: AudioCaptureNotice,
    running: boolean,
  ): void {
    if (!this.holdsUnsavedAudio) return;
    // The gap is closed by the first audio after the capture is back, not by the notice.
    const track = source === 'microphone' ? 'input' : 'output';
    if (running) this.tracks.restored(track);
    else this.tracks.lost(track, this.clock.elapsed(Date.now()));
    // A microphone that went or changed is not the sound server's doing.
    if (reason === 'microphone-disconnected' || deviceName !== undefined) {
      console.warn(`${TAG} microphone ${deviceName ? `now ${deviceName}` : 'disconnected'}`);
      this.events.notify('microphone', deviceName ?? null);
      return;
    }
    const lost = this.notices.changed(source, running);
    console.warn(`${TAG} ${source} capture ${running ? 'restored' : 'lost'}`);
    if (lost !== null) this.events.notify('captureLost', lost);
  }

  private startTick(): void {
    this.stopTick();
    this.tick = setInterval(() => {
      this.durationValue = this.clock.elapsed(Date.now());
      this.events.notify('duration', this.durationValue);
    }, TICK_MS);
  }

  private stopTick(): void {
    if (this.tick) clearInterval(this.tick);
    this.tick = null;
  }

  private setStatus(status: SessionStatus): void {
    this.statusValue = status;
    this.events.notify('status', status);
  }

  private reportError(error: Error): void {
    console.error(`${TAG} Error:`, error);
    this.events.notify('error', error);
  }
}
