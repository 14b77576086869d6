// Mirrors the recording to the overlay window while this window has it open: on every
// change, every 250 ms while recording or paused, and whenever the overlay asks.
import { useEffect, useRef } from 'react';
import { MeetingEvents, WindowLabels } from '../../lib/meetings/window-events';
import { emitTo } from '../../platform/host';
import { useHostEvent } from '../../platform/use-host-event';
import { isRecordingActive, toOverlayState, type RecordingControls } from './recording-controls';

export const OVERLAY_REFRESH_MS = 250;

function send(recording: RecordingControls) {
  // Sending before the overlay's page exists is harmless; the next update reaches it.
  void emitTo(
    WindowLabels.OVERLAY,
    MeetingEvents.RECORDING_STATE_UPDATE,
    toOverlayState(recording),
  ).catch(() => {});
}

export function useOverlayBridge(recording: RecordingControls): void {
  const latest = useRef(recording);
  useEffect(() => {
    latest.current = recording;
  });
  const { isOverlayOpen, status, duration, segments } = recording;

  useEffect(() => {
    if (isOverlayOpen) send(latest.current);
  }, [isOverlayOpen, status, duration, segments]);

  useEffect(() => {
    if (!isOverlayOpen || !isRecordingActive(status)) return;
    const timer = setInterval(() => send(latest.current), OVERLAY_REFRESH_MS);
    return () => clearInterval(timer);
  }, [isOverlayOpen, status]);

  useHostEvent(MeetingEvents.OVERLAY_READY, () => {
    if (latest.current.isOverlayOpen) send(latest.current);
  });
  useHostEvent(MeetingEvents.OVERLAY_PAUSE, () => {
    if (latest.current.status === 'recording') latest.current.pauseRecording();
  });
  useHostEvent(MeetingEvents.OVERLAY_RESUME, () => {
    if (latest.current.status === 'paused') latest.current.resumeRecording();
  });
}
