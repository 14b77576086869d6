// Streams one source's audio to the speech service over its own WebSocket and turns the
// service's results into captions. Audio that arrives while no connection is open waits
// in a bounded queue; after three failed reconnects in a row the client gives up, drops
// audio instead of queuing it (the recording itself keeps every sample) and says once that
// captions are unavailable.
import type { AudioChunk, AudioSource } from '../audio/audio-chunk';
import { speakerOf, type LiveCaptionSegment } from '../captions/caption-types';
import { listenUrl } from './listen-url';
import { browserSocket, SOCKET_OPEN, type SocketFactory, type SpeechSocket } from './speech-socket';

export const KEEP_ALIVE_MS = 8_000;
export const MAX_RECONNECTS = 3;
export const RECONNECT_STEP_MS = 1_000;
/** Thirty seconds of 16 kHz mono: the oldest audio goes first beyond it. */
export const MAX_QUEUED_BYTES = 960_000;

const TAG = '[Deepgram]';

/** Live captions of a source stopped for good (no key, or the service cannot be reached). */
export class CaptionsUnavailableError extends Error {
  constructor(message: string) {
    super(message);
    this.name = 'CaptionsUnavailableError';
  }
}

interface ResultsFrame {
  type: 'Results';
  channel?: { alternatives?: { transcript?: string }[] };
  is_final?: unknown;
  speech_final?: unknown;
  duration?: unknown;
}

let captionCounter = 0;

export interface ClientOptions {
  /** The service's WebSocket origin, e.g. "wss://speech.example". */
  endpoint: string;
  createSocket?: SocketFactory;
}

export class LiveTranscriptionClient {
  readonly serviceName = 'Deepgram';
  private readonly endpoint: string;
  private readonly createSocket: SocketFactory;
  private settings: { apiKey: string; model: string; language: string } | null = null;
  private socket: SpeechSocket | null = null;
  private everConnected = false;
  private reconnectAttempts = 0;
  private disposed = false;
  private gaveUp = false;
  private sampleRate = 16_000;
  private queue: Uint8Array[] = [];
  private queuedBytes = 0;
  private source: AudioSource = 'input';
  private caption: { id: string; startTime: number } | null = null;
  private keepAlive: ReturnType<typeof setInterval> | null = null;
  private reconnectTimer: ReturnType<typeof setTimeout> | null = null;
  private onCaption: ((caption: LiveCaptionSegment) => void) | null = null;
  private onFailure: ((error: Error) => void) | null = null;

  constructor(options: ClientOptions) {
    this.endpoint = options.endpoint;
    this.createSocket = options.createSocket ?? browserSocket;
  }

  initialize(apiKey: string, model = 'nova-2', language = 'en'): void {
    this.settings = { apiKey, model, language };
    console.log(`[${this.serviceName}] Initialized with model: ${model}, language: ${language}`);
  }

  onTranscript(callback: (caption: LiveCaptionSegment) => void): void {
    this.onCaption = callback;
  }

  onError(callback: (error: Error) => void): void {
    this.onFailure = callback;
  }

  start(): void {
    if (!this.settings) {
      console.log(`${TAG} Cannot start - not initialized`);
      return;
    }
    this.caption = null;
    this.disposed = false;
    this.gaveUp = false;
    this.reconnectAttempts = 0;
    console.log(
      `${TAG} Starting transcription (${this.settings.model}, ${this.settings.language})`,
    );
    this.connect();
  }

  feedAudio(chunk: AudioChunk): void {
    this.source = chunk.source;
    if (!this.everConnected && chunk.sampleRate && chunk.sampleRate !== this.sampleRate) {
      this.sampleRate = chunk.sampleRate;
    }
    const socket = this.socket;
    if (!socket || socket.readyState !== SOCKET_OPEN) {
      if (this.gaveUp || this.disposed) return;
      this.enqueue(chunk.data);
      return;
    }
    if (this.queue.length > 0) {
      console.log(`${TAG} Sending ${this.queue.length} queued chunks`);
      for (const block of this.queue) {
        try {
          socket.send(block);
        } catch (cause) {
          console.error(`${TAG} Error sending queued audio:`, cause);
        }
      }
      this.queue = [];
      this.queuedBytes = 0;
    }
    try {
      socket.send(chunk.data);
    } catch (cause) {
      console.error(`${TAG} Error sending audio:`, cause);
    }
  }

  stop(): Promise<void> {
    console.log(`[${this.serviceName}] Stopping`);
    this.disposed = true;
    this.stopKeepAlive();
    if (this.reconnectTimer) clearTimeout(this.reconnectTimer);
    this.reconnectTimer = null;
    const socket = this.socket;
    this.socket = null;
    if (socket) {
      if (socket.readyState === SOCKET_OPEN) {
        try {
          socket.send(JSON.stringify({ type: 'CloseStream' }));
        } catch {
          // The socket is closed just below either way.
        }
      }
      socket.close();
    }
    this.queue = [];
    this.queuedBytes = 0;
    return Promise.resolve();
  }

  dispose(): void {
    void this.stop();
    this.onCaption = null;
    this.onFailure = null;
    this.settings = null;
  }

  private connect(): void {
    const settings = this.settings;
    if (!settings?.apiKey) {
      console.log(`${TAG} No API key configured`);
      this.giveUp('Deepgram API key not configured');
      return;
    }
    const url = listenUrl(this.endpoint, {
      language: settings.language,
      sampleRate: this.sampleRate,
    });
    let socket: SpeechSocket;
    try {
      socket = this.createSocket(url, ['token', settings.apiKey]);
    } catch (cause) {
      console.error(`${TAG} ❌ WebSocket error:`, cause);
      this.report(new Error('Deepgram connection error'));
      this.scheduleReconnect(1006);
      return;
    }
    socket.binaryType = 'arraybuffer';
    this.socket = socket;
    socket.onopen = () => {
      if (this.socket !== socket) return;
      console.log(`${TAG} ✅ WebSocket connected!`);
      this.everConnected = true;
      this.reconnectAttempts = 0;
      this.startKeepAlive();
    };
    socket.onerror = (event) => {
      if (this.socket !== socket) return;
      console.error(`${TAG} ❌ WebSocket error:`, event);
      this.report(new Error('Deepgram connection error'));
    };
    socket.onclose = (event) => {
      if (this.socket !== socket) return;
      this.socket = null;
      this.stopKeepAlive();
      this.scheduleReconnect(event.code);
    };
    socket.onmessage = (event) => this.receive(event.data);
  }

  private scheduleReconnect(code: number): void {
    if (this.disposed || code === 1000 || code === 1005) return;
    if (this.reconnectAttempts >= MAX_RECONNECTS) {
      this.giveUp('Live captions unavailable: the speech service cannot be reached');
      return;
    }
    this.reconnectAttempts += 1;
    const attempt = this.reconnectAttempts;
    console.log(`${TAG} Reconnecting...`, attempt);
    this.reconnectTimer = setTimeout(() => {
      this.reconnectTimer = null;
      if (!this.disposed) this.connect();
    }, RECONNECT_STEP_MS * attempt);
  }

  private giveUp(message: string): void {
    this.gaveUp = true;
    this.queue = [];
    this.queuedBytes = 0;
    this.report(new CaptionsUnavailableError(message));
  }

  private enqueue(bytes: Uint8Array): void {
    this.queue.push(bytes);
    this.queuedBytes += bytes.length;
    if (this.queue.length === 1) console.log(`${TAG} ⏳ Not connected yet, queuing audio...`);
    while (this.queuedBytes > MAX_QUEUED_BYTES && this.queue.length > 1) {
      this.queuedBytes -= this.queue.shift()!.length;
    }
  }

  private receive(data: unknown): void {
    let frame: { type?: unknown; description?: unknown };
    try {
      frame = JSON.parse(
        typeof data === 'string' ? data : new TextDecoder().decode(data as ArrayBuffer),
      ) as typeof frame;
    } catch (cause) {
      console.error(`${TAG} Error parsing message:`, cause);
      return;
    }
    if (frame.type === 'Results') this.receiveResults(frame as ResultsFrame);
    else if (frame.type === 'Error') {
      console.error(`${TAG} ❌ Error from API:`, frame);
      this.report(
        new Error(typeof frame.description === 'string' ? frame.description : 'Deepgram error'),
      );
    }
  }

  private receiveResults(frame: ResultsFrame): void {
    const text = (frame.channel?.alternatives?.[0]?.transcript ?? '').trim();
    if (!text) return;
    const isFinal = frame.is_final === true;
    const speechFinal = frame.speech_final === true;
    console.log(`${TAG} 📝 Transcript:`, text.slice(0, 60), isFinal ? '(final)' : '(interim)');
    const now = Date.now();
    if (!this.caption) {
      const seconds = typeof frame.duration === 'number' ? frame.duration : 0;
      this.caption = { id: `seg_${now}_${++captionCounter}`, startTime: now - seconds * 1000 };
    }
    // Words the service has finalised are final captions even before the speaker pauses:
    // the next result carries new words, so treating these as a preview would lose them.
    this.onCaption?.({
      id: this.caption.id,
      source: this.source,
      speaker: speakerOf(this.source),
      text,
      timestamp: this.caption.startTime,
      createdAt: now,
      isFinal,
    });
    if (speechFinal) this.caption = null;
  }

  private startKeepAlive(): void {
    this.stopKeepAlive();
    this.keepAlive = setInterval(() => {
      if (this.socket?.readyState !== SOCKET_OPEN) return;
      try {
        this.socket.send(JSON.stringify({ type: 'KeepAlive' }));
      } catch {
        // The next tick tries again; a closed socket reconnects by itself.
      }
    }, KEEP_ALIVE_MS);
  }

  private stopKeepAlive(): void {
    if (this.keepAlive) clearInterval(this.keepAlive);
    this.keepAlive = null;
  }

  private report(error: Error): void {
    this.onFailure?.(error);
  }
}
