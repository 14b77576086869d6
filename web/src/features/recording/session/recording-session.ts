// One live recording: the microphone and the system audio, each spooled to disk as it
// arrives and streamed to its own transcription connection, the caption boxes built from
// both, and a clock without pauses. At stop the spooled audio becomes one WAV file in the
// session's folder; the caller moves it into the outbox and removes the folder.
import { assembleWav, type AssembledWav } from '../audio/assemble-wav';
import { asAudioWriteError } from '../audio/audio-write-error';
import type { AudioChunk, AudioSource } from '../audio/audio-chunk';
import { NativeMicrophoneSource } from '../audio/microphone-source';
import { BYTES_PER_MS, PcmSpool } from '../audio/pcm-spool';
import type { SpoolFs } from '../audio/spool-fs';
import { SystemAudioSource } from '../audio/system-audio-source';
import type { CaptionBox, LiveCaptionSegment } from '../captions/caption-types';
import { TranscriptManager } from '../captions/transcript-manager';
import type { InputDevice, OutputDevice } from '../devices/microphone-choice';
import { LiveTranscriptionClient } from '../transcription/live-transcription-client';
import type { SocketFactory } from '../transcription/speech-socket';
import { listen, type UnlistenFn } from '../../../platform/host';
import type { AudioCaptureNotice } from '../../../platform/host-types';
import { pcmDurationMs, WAV_MIME_TYPE } from '../audio/wav';
import { CaptureGaps } from './capture-gaps';
import { RecordingClock } from './recording-clock';
import { removeSessionFolder, writeManifest } from './recording-manifest';

const TAG = '[RecordingSession]';
const TICK_MS = 100;
export const SESSION_WAV = 'recording.wav';

export type SessionStatus = 'idle' | 'recording' | 'paused' | 'stopped';

export interface RecordingResult {
  sessionId: string;
  /** Milliseconds of audio in the file. */
  duration: number;
  segments: LiveCaptionSegment[];
  /** The file to keep: mono without system audio, else both sources mixed on two channels. */
  mergedAudio: AssembledWav & { type: string };
  /** The folder the session spooled to; gone once the caller has kept the file. */
  folder: string;
  audioSaveMode: 'merged';
  echoRiskMode: false;
  suppressedEchoSegments: 0;
  startTime: number;
  endTime: number;
}

export interface SessionOptions {
  apiKey: string;
  service?: string;
  /** The speech service's WebSocket origin. */
  speechEndpoint: string;
  /** Where the session's folder is made. */
  fs: SpoolFs;
  spoolRoot: string;
  /** Who the recording belongs to, from its first second; written into the folder's note. */
  userId: string;
  createSocket?: SocketFactory;
}

type Listener<T> = (value: T) => void;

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
  private captionList: LiveCaptionSegment[] = [];
  private inputDeviceValue: InputDevice | null = null;
  private outputDeviceValue: OutputDevice | null = null;
  private fallback = false;
  private mic: NativeMicrophoneSource | null = null;
  private system: SystemAudioSource | null = null;
  private inputClient: LiveTranscriptionClient | null = null;
  private outputClient: LiveTranscriptionClient | null = null;
  /** When each source's first sample was heard (ms since the epoch). */
  private firstChunkAt: Partial<Record<AudioSource, number>> = {};
  private inputSpool: PcmSpool | null = null;
  private outputSpool: PcmSpool | null = null;
  private readonly captions = new TranscriptManager();
  private readonly clock = new RecordingClock();
  private readonly gaps = new CaptureGaps();
  private lostCaptures: Partial<Record<AudioCaptureNotice['source'], boolean>> = {};
  private reportedLost = false;
  private unlistenCapture: UnlistenFn[] = [];
  private tick: ReturnType<typeof setInterval> | null = null;
  private lastResult: RecordingResult | null = null;
  /** A stop whose audio is not all in its file yet (a full disk): a later stop finishes it. */
  private unfinishedStop: { endTime: number } | null = null;
  private readonly listeners = {
    caption: new Set<Listener<LiveCaptionSegment>>(),
    status: new Set<Listener<SessionStatus>>(),
    duration: new Set<Listener<number>>(),
    error: new Set<Listener<Error>>(),
    captureLost: new Set<Listener<boolean>>(),
    microphone: new Set<Listener<string | null>>(),
  };

  constructor(options: SessionOptions) {
    this.options = options;
    this.service = options.service ?? 'smallest-post';
    this.folder = options.fs.join(options.spoolRoot, this.sessionId);
    this.captions.onBox((box) => this.addCaption(box, true));
    this.captions.onBoxUpdate((box) => this.addCaption(box, false));
    this.captions.onInterim((box) => this.addCaption(box, false));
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
    return this.captionList;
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
    return this.add(this.listeners.caption, listener);
  }
  onStatusChange(listener: Listener<SessionStatus>): () => void {
    return this.add(this.listeners.status, listener);
  }
  onDurationUpdate(listener: Listener<number>): () => void {
    return this.add(this.listeners.duration, listener);
  }
  onError(listener: Listener<Error>): () => void {
    return this.add(this.listeners.error, listener);
  }
  /** True when a capture stopped because the sound server went away, false once all record again. */
  onCaptureLost(listener: Listener<boolean>): () => void {
    return this.add(this.listeners.captureLost, listener);
  }
  /**
   * Null when the microphone went away with none in its place (its track is silent until one
   * comes), the name of the microphone the recording goes on with once it has one again.
   */
  onMicrophoneChange(listener: Listener<string | null>): () => void {
    return this.add(this.listeners.microphone, listener);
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
      this.firstChunkAt = {};
      this.gaps.reset();
      this.lostCaptures = {};
      this.reportedLost = false;
      this.unlistenCapture = await Promise.all([
        listen<AudioCaptureNotice>('audio-capture-lost', (notice) =>
          this.captureChanged(notice, false),
        ),
        listen<AudioCaptureNotice>('audio-capture-restored', (notice) =>
          this.captureChanged(notice, true),
        ),
      ]);
      this.inputSpool = new PcmSpool(fs, this.folder, 'input', reportError);
      this.outputSpool = new PcmSpool(fs, this.folder, 'output', reportError);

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
      const systemStarted = system.startCapture().then(
        () => {
          this.outputDeviceValue = system.currentDevice;
          console.log(`${TAG} System audio capture started`);
          return true;
        },
        (cause: unknown) => {
          const message = cause instanceof Error ? cause.message : String(cause);
          console.warn(
            `${TAG} System audio capture unavailable, continuing with mic-only:`,
            message,
          );
          console.debug(
            `${TAG} System audio error stack:`,
            cause instanceof Error ? cause.stack : cause,
          );
          system.dispose();
          this.system = null;
          this.outputDeviceValue = null;
          return false;
        },
      );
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
      this.emit(this.listeners.error, error);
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
    void this.inputSpool?.flush();
    void this.outputSpool?.flush();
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
    this.stopListeningToCapture();
    const endTime = Date.now();
    this.durationValue = this.clock.elapsed(endTime);
    this.unfinishedStop = { endTime };
    this.setStatus('stopped');
    return this.finishStop(this.unfinishedStop);
  }

  private async finishStop({ endTime }: { endTime: number }): Promise<RecordingResult> {
    const { fs } = this.options;
    let merged: AssembledWav;
    try {
      const spools = [this.inputSpool, this.outputSpool];
      await Promise.all(spools.map((spool) => (spool ? spool.flush() : Promise.resolve())));
      const failed = spools.find((spool) => spool?.writeError)?.writeError;
      if (failed) throw failed;
      merged = await assembleWav(fs, this.folder, fs.join(this.folder, SESSION_WAV));
    } catch (cause) {
      const error = asAudioWriteError(cause);
      this.reportError(error);
      throw error;
    }
    this.unfinishedStop = null;
    this.inputSpool?.close();
    this.outputSpool?.close();
    // What the file holds: a capture the sound server took away and never gave back left
    // less audio than the clock ran.
    const duration = pcmDurationMs(Math.max(merged.inputBytes, merged.outputBytes));
    this.durationValue = duration;

    const result: RecordingResult = {
      sessionId: this.sessionId,
      duration,
      segments: [...this.captionList],
      mergedAudio: { ...merged, type: WAV_MIME_TYPE },
      folder: this.folder,
      audioSaveMode: 'merged',
      echoRiskMode: false,
      suppressedEchoSegments: 0,
      startTime: this.clock.startedAt,
      endTime,
    };
    console.log(`${TAG} Session stopped:`, {
      duration,
      segments: result.segments.length,
      inputBytes: merged.inputBytes,
      outputBytes: merged.outputBytes,
      mergedBytes: merged.size,
      audioSaveMode: 'merged',
      echoRiskMode: false,
      suppressedEchoSegments: 0,
    });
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
    for (const set of Object.values(this.listeners)) set.clear();
  }

  private async cleanup(): Promise<void> {
    console.log(`${TAG} Cleanup called`);
    this.lastResult = null;
    this.stopTick();
    this.stopListeningToCapture();
    this.gaps.reset();
    this.mic?.dispose();
    this.system?.dispose();
    this.inputClient?.dispose();
    this.outputClient?.dispose();
    this.mic = this.system = null;
    this.inputClient = this.outputClient = null;
    this.captions.reset();
    const spools = [this.inputSpool, this.outputSpool];
    this.inputSpool = this.outputSpool = null;
    // What was captured reaches the disk even when the recording is dropped: a dispose
    // without a stop leaves it for the recovery at the next start.
    await Promise.all(spools.map((spool) => (spool ? spool.flush() : Promise.resolve())));
    for (const spool of spools) spool?.close();
    this.unfinishedStop = null;
    this.captionList = [];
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
      this.captions.addSegment(caption);
    });
    client.onError((error) => this.reportError(error));
    return client;
  }

  private acceptChunk(chunk: AudioChunk): void {
    const input = chunk.source === 'input';
    const spool = input ? this.inputSpool : this.outputSpool;
    if (spool?.bytes === 0)
      this.alignStart(chunk, spool, input ? this.outputSpool : this.inputSpool);
    const chunkMs = chunk.data.length / BYTES_PER_MS;
    const missedMs = this.gaps.arrived(chunk.source, this.clock.elapsed(Date.now()), chunkMs);
    if (missedMs > 0) {
      console.warn(`${TAG} ${chunk.source} audio missed ${missedMs} ms; silence takes its place`);
      spool?.pushSilence(missedMs * BYTES_PER_MS);
    }
    spool?.push(chunk.data);
    (input ? this.inputClient : this.outputClient)?.feedAudio(chunk);
  }

  // The file mixes both sources sample by sample, but they come up apart (the system audio
  // capture can take a moment to start, or deliver nothing until something plays). The later
  // one begins with the silence it missed, so that what was said at one moment stays at one
  // moment in the file. Never more than its partner holds: a pause stopped both.
  private alignStart(chunk: AudioChunk, spool: PcmSpool, partner: PcmSpool | null): void {
    const partnerBegan = this.firstChunkAt[chunk.source === 'input' ? 'output' : 'input'];
    // When its first sample was heard: the host hands audio over in buffers of up to a
    // quarter of a second, each arriving after the sound it holds; a chunk that waited in
    // its source (the microphone groups its buffers) was heard no later than it arrived.
    const began = Math.min(chunk.timestamp, Date.now() - chunk.data.length / BYTES_PER_MS);
    this.firstChunkAt[chunk.source] ??= began;
    if (!partner || partnerBegan === undefined) return;
    const gapBytes = Math.round(began - partnerBegan) * BYTES_PER_MS;
    if (gapBytes > 0) spool.pushSilence(Math.min(gapBytes, partner.bytes));
  }

  private captureChanged(
    { source, reason, deviceName }: AudioCaptureNotice,
    running: boolean,
  ): void {
    if (!this.holdsUnsavedAudio) return;
    // The gap is closed by the first audio after the capture is back, not by the notice.
    const track = source === 'microphone' ? 'input' : 'output';
    if (running) this.gaps.restored(track);
    else this.gaps.lost(track, this.clock.elapsed(Date.now()));
    // A microphone that went or changed is not the sound server's doing.
    if (reason === 'microphone-disconnected' || deviceName !== undefined) {
      console.warn(`${TAG} microphone ${deviceName ? `now ${deviceName}` : 'disconnected'}`);
      this.emit(this.listeners.microphone, deviceName ?? null);
      return;
    }
    this.lostCaptures[source] = !running;
    console.warn(`${TAG} ${source} capture ${running ? 'restored' : 'lost'}`);
    const lost = Object.values(this.lostCaptures).some(Boolean);
    if (lost === this.reportedLost) return;
    this.reportedLost = lost;
    this.emit(this.listeners.captureLost, lost);
  }

  private stopListeningToCapture(): void {
    for (const unlisten of this.unlistenCapture) void unlisten();
    this.unlistenCapture = [];
  }

  private addCaption(box: CaptionBox, isFinal: boolean): void {
    const caption: LiveCaptionSegment = {
      id: box.id,
      source: box.source,
      speaker: box.speaker,
      text: box.text,
      timestamp: box.startTime,
      createdAt: Date.now(),
      isFinal,
    };
    const index = this.captionList.findIndex((existing) => existing.id === caption.id);
    this.captionList =
      index === -1
        ? [...this.captionList, caption]
        : this.captionList.map((existing, at) => (at === index ? caption : existing));
    this.emit(this.listeners.caption, caption);
  }

  private startTick(): void {
    this.stopTick();
    this.tick = setInterval(() => {
      this.durationValue = this.clock.elapsed(Date.now());
      this.emit(this.listeners.duration, this.durationValue);
    }, TICK_MS);
  }

  private stopTick(): void {
    if (this.tick) clearInterval(this.tick);
    this.tick = null;
  }

  private setStatus(status: SessionStatus): void {
    this.statusValue = status;
    this.emit(this.listeners.status, status);
  }

  private reportError(error: Error): void {
    console.error(`${TAG} Error:`, error);
    this.emit(this.listeners.error, error);
  }

  private add<T>(set: Set<Listener<T>>, listener: Listener<T>): () => void {
    set.add(listener);
    return () => set.delete(listener);
  }

  private emit<T>(set: Set<Listener<T>>, value: T): void {
    for (const listener of [...set]) {
      try {
        listener(value);
      } catch (cause) {
        console.error(`${TAG} Listener failed:`, cause);
      }
    }
  }
}
