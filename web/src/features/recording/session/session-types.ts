// What a recording session is given and what it gives back, shared by the session and
// those who drive it.
import type { AssembledWav } from '../audio/assemble-wav';
import type { SpoolFs } from '../audio/spool-fs';
import type { LiveCaptionSegment } from '../captions/caption-types';
import type { SocketFactory } from '../transcription/speech-socket';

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
