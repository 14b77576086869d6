// What the host is told of the recording: the recording flag its tray follows (the short
// "stopped" state included), and audio monitoring switched off at mount and whenever the
// meeting logic's readiness changes.
import { useEffect, type RefObject } from 'react';
import { setRecordingBusy } from '../../../lib/recording-activity';
import { invoke } from '../../../platform/host';
import type { RecordingStatus } from '../hooks/useRecording';

const TAG = '[RecordingContext]';

export function useHostRecordingFlags(
  status: RecordingStatus,
  meetingReady: boolean,
  /** A stop and save under way keeps the busy flag up itself. */
  stopRunRef: RefObject<Promise<boolean> | null>,
) {
  useEffect(() => {
    const isRecording = status === 'recording' || status === 'paused';
    if (!stopRunRef.current) setRecordingBusy(isRecording);
    invoke('set_recording_state', { isRecording }).catch((cause: unknown) =>
      console.error(`${TAG} Failed to sync recording state to backend:`, cause),
    );
  }, [status, stopRunRef]);

  useEffect(() => {
    invoke('stop_audio_monitoring').catch(() => undefined);
  }, [meetingReady]);
}
