// What the window logic needs of the recording controller: the live state and its
// operations. Handlers read it through `latest()`, never a value seen at registration.
import type { OverlaySegment, OverlayState, OverlayStatus } from '../../lib/meetings/window-events';

export interface RecordingControls {
  status: OverlayStatus;
  /** Milliseconds without pauses. */
  duration: number;
  segments: readonly OverlaySegment[];
  wasAutoStarted: boolean;
  isOverlayOpen: boolean;
  inputDevice: { id: string } | null;
  startRecording: (inputDeviceId?: string | null) => Promise<void>;
  pauseRecording: () => void;
  resumeRecording: () => void;
  discardRecording: () => void;
  /** True when the recording was saved and queued (for the user who started it). */
  stopAndUpload: (onComplete?: () => void) => Promise<boolean>;
  openOverlay: () => Promise<void>;
  closeOverlay: () => Promise<void>;
  markAsAutoStarted: () => void;
  loadInputDevices: () => Promise<void>;
}

export const isRecordingActive = (status: OverlayStatus) =>
  status === 'recording' || status === 'paused';

export function toOverlayState(recording: RecordingControls): OverlayState {
  return {
    status: recording.status,
    duration: Math.floor(recording.duration / 1000),
    segments: recording.segments.map(({ id, text, source, speaker }) => ({
      id,
      text,
      source,
      speaker: speaker ?? null,
    })),
  };
}
