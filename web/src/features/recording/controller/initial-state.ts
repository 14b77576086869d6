import type { RecordingState } from '../hooks/useRecording';

export const INITIAL_RECORDING_STATE: RecordingState = {
  status: 'idle',
  duration: 0,
  segments: [],
  inputDevice: null,
  outputDevice: null,
  availableInputDevices: [],
  inputDeviceSelectionMode: 'auto',
  pendingRecordings: [],
  wasAutoStarted: false,
  isOverlayOpen: false,
};

/** The state after a recording ended, keeping what outlives one recording. */
export function resetKeepingLists(state: RecordingState): RecordingState {
  return {
    ...INITIAL_RECORDING_STATE,
    availableInputDevices: state.availableInputDevices,
    pendingRecordings: state.pendingRecordings,
  };
}
