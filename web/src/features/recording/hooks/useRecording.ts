// The recording controller's value as the rest of the main window reads it.
// `RecordingProvider` supplies it in the desktop; in a browser none is mounted, the
// optional form gives nothing, and recording controls stay hidden.
import { createContext, useContext } from 'react';
import type { PendingRecording } from '../../../lib/recordings/model/pending';
import type { LiveCaptionSegment } from '../captions/caption-types';
import type { InputDevice, OutputDevice } from '../devices/microphone-choice';
import type { RecordingResult } from '../session/recording-session';

export type RecordingStatus = 'idle' | 'recording' | 'paused' | 'stopped';
export type DeviceSelectionMode = 'auto' | 'manual';

export interface RecordingState {
  status: RecordingStatus;
  /** Milliseconds without pauses. */
  duration: number;
  segments: LiveCaptionSegment[];
  inputDevice: InputDevice | null;
  outputDevice: OutputDevice | null;
  availableInputDevices: InputDevice[];
  inputDeviceSelectionMode: DeviceSelectionMode;
  /** Finished recordings on their way to the service, newest first. */
  pendingRecordings: PendingRecording[];
  wasAutoStarted: boolean;
  isOverlayOpen: boolean;
}

export interface RecordingContextValue extends RecordingState {
  /** Starts a recording with this microphone, or the host's default without one. */
  startRecording: (inputDeviceId?: string | null) => Promise<void>;
  pauseRecording: () => void;
  resumeRecording: () => void;
  stopRecording: () => Promise<RecordingResult | null>;
  discardRecording: () => void;
  /**
   * Stops, saves and queues the upload for the user who started the recording; true when
   * the recording reached the outbox.
   */
  stopAndUpload: (onComplete?: () => void) => Promise<boolean>;
  /** Saves a recording whose save failed again; true when it reached the outbox. */
  retrySave: (recordingId: string) => Promise<boolean>;
  removePendingRecording: (id: string) => void;
  openOverlay: () => Promise<void>;
  closeOverlay: () => Promise<void>;
  markAsAutoStarted: () => void;
  /** When the last recording was saved or discarded (ms since the epoch), or null. */
  getQuietTimeStart: () => number | null;
  loadInputDevices: () => Promise<void>;
  selectInputDevice: (deviceId: string, manual?: boolean) => void;
  resetToAutoDeviceSelection: () => void;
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
