// A controller value with every operation doing nothing, for tests of what reads it.
import type { RecordingContextValue } from '../hooks/useRecording';
import { INITIAL_RECORDING_STATE } from './initial-state';

const nothing = () => undefined;
const resolved = () => Promise.resolve();

export function stubRecordingValue(
  overrides: Partial<RecordingContextValue> = {},
): RecordingContextValue {
  return {
    ...INITIAL_RECORDING_STATE,
    startRecording: resolved,
    pauseRecording: nothing,
    resumeRecording: nothing,
    stopRecording: () => Promise.resolve(null),
    discardRecording: nothing,
    stopAndUpload: () => Promise.resolve(true),
    retrySave: () => Promise.resolve(true),
    removePendingRecording: nothing,
    openOverlay: resolved,
    closeOverlay: resolved,
    markAsAutoStarted: nothing,
    getQuietTimeStart: () => null,
    loadInputDevices: resolved,
    selectInputDevice: nothing,
    resetToAutoDeviceSelection: nothing,
    ...overrides,
  };
}
