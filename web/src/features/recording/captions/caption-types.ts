// Captions as the recording shows them while it runs.
import type { AudioSource } from '../audio/audio-chunk';

export type Speaker = 'You' | 'Speaker 2';

export const speakerOf = (source: AudioSource): Speaker =>
  source === 'input' ? 'You' : 'Speaker 2';

/** A caption of one source as a transcription client reports it. */
export interface LiveCaptionSegment {
  id: string;
  source: AudioSource;
  speaker: Speaker;
  text: string;
  /** Milliseconds since the epoch at which the words began. */
  timestamp: number;
  createdAt: number;
  isFinal: boolean;
}

/** A paragraph of one speaker. */
export interface CaptionBox {
  id: string;
  speaker: Speaker;
  text: string;
  startTime: number;
  source: AudioSource;
}
