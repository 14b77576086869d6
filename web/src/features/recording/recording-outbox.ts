// What the recording controller needs of the upload outbox. The app wires the outbox in,
// so this area never reaches into the uploads area itself.
import type { GradientData } from '../../lib/recordings/model/gradient';

export interface OutboxHandOff {
  /** A finished WAV file in the app's data folder; moved into the outbox. */
  file: { path: string; size: number };
  mimeType: string;
  /** Milliseconds. */
  duration: number;
  title: string;
  userId: string;
  recordingId: string;
  gradientData: GradientData;
  /** ISO 8601. */
  recordedAt: string;
  /** The spool folder the file was made in: recorded as handed off with the outbox row. */
  sessionId: string;
}

export interface OutboxWorkerEvent {
  type: 'status' | 'progress' | 'completed' | 'failed';
  recordingId: string;
  data?: {
    progress?: number;
    status?: string;
    error?: string;
    retryCount?: number;
    willRetry?: boolean;
  };
}

export interface RecordingOutbox {
  /** Moves the file in and writes its row and upload; gives the file's new path and size. */
  handOff: (recording: OutboxHandOff) => Promise<{ path: string; size: number }>;
  /** True once a hand-off of this session's spool folder was committed, even after its upload. */
  wasHandedOff: (sessionId: string) => Promise<boolean>;
  startWorker: () => void;
  stopWorker: () => void;
  trigger: () => void;
  subscribe: (listener: (event: OutboxWorkerEvent) => void) => () => void;
}
