// A recording on its way: being uploaded, or on the service and still being processed.
// The upload provider, the recording controller and the outbox each hold some.
import type { GradientData } from './gradient';

export type PendingStatus = 'uploading' | 'processing' | 'error';

export interface PendingRecording {
  id: string;
  title: string;
  /** Milliseconds. */
  duration: number;
  createdAt: Date;
  status: PendingStatus;
  /** 0-100. */
  progress: number;
  error?: string;
  gradientData?: GradientData | null;
  /** A failed save its producer still holds the audio of and can save again. */
  retryable?: boolean;
  /** Milliseconds since the epoch: when the upload finished and processing began. */
  processingStartedAt?: number;
}
