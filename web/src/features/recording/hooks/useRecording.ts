// The recording controller's value as the rest of the main window reads it.
// `RecordingProvider` supplies it in the desktop; until a provider is mounted (and in a
// browser) the optional form gives nothing, and recording controls stay hidden.
import { createContext, useContext } from 'react';
import type { PendingRecording } from '../../../lib/recordings/model/pending';

export type RecordingStatus = 'idle' | 'recording' | 'paused' | 'stopped';

export interface RecordingContextValue {
  status: RecordingStatus;
  pauseRecording: () => void | Promise<void>;
  resumeRecording: () => void | Promise<void>;
  stopAndUpload: (userId: string) => Promise<void>;
  /** Starts recording with the chosen microphone (the library's Start Recording button). */
  startRecording?: () => Promise<void>;
  /** Shows the recording overlay window. */
  openOverlay?: () => Promise<void>;
  /** Marks the running recording as started for a meeting, so the meeting's end stops it. */
  markAsAutoStarted?: () => void;
  /** Finished recordings on their way to the service, newest first. */
  pendingRecordings?: PendingRecording[];
  removePendingRecording?: (id: string) => void;
}

export const RecordingContext = createContext<RecordingContextValue | null>(null);

export function useRecording(): RecordingContextValue {
  const value = useContext(RecordingContext);
  if (!value) throw new Error('useRecording must be used within a RecordingProvider');
  return value;
}

/** The controller when one is mounted, else null. */
export function useOptionalRecording(): RecordingContextValue | null {
  return useContext(RecordingContext);
}
