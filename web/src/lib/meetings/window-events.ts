// What the main window and its small windows (overlay, notification card, auto-record
// popup) say to each other, and what the host's meeting detector says to all of them.

/** The host's report of a meeting that started. */
export interface MeetingDetectedEvent {
  platform: string;
  platform_display_name: string;
  title: string | null;
  url: string | null;
  source: 'native_app' | 'browser';
}

/** The main window's request to the notification card. */
export interface NotificationRequest {
  title: string;
  message: string;
  actionLabel: string;
  appName: string;
  bundleId: string;
}

/** The card's answer to the main window. */
export interface NotificationAnswer {
  appName: string;
  bundleId: string;
}

export type OverlayStatus = 'idle' | 'recording' | 'paused' | 'stopped';

export interface OverlaySegment {
  id: string;
  text: string;
  source: 'input' | 'output';
  speaker?: string | null;
}

/** The recording as the overlay shows it; duration in whole seconds. */
export interface OverlayState {
  status: OverlayStatus;
  duration: number;
  segments: OverlaySegment[];
}

export const MeetingEvents = {
  DETECTED: 'meeting-detected',
  ENDED: 'meeting-ended',
  NOTIFICATION_SHOW: 'notification-show',
  NOTIFICATION_UI_READY: 'notification-ui-ready',
  NOTIFICATION_START_RECORDING: 'notification-start-recording',
  NOTIFICATION_DISMISSED: 'notification-dismissed',
  RECORDING_STATE_UPDATE: 'recording-state-update',
  OVERLAY_READY: 'overlay-ready',
  OVERLAY_SHOWN: 'overlay-shown',
  OVERLAY_PAUSE: 'overlay-pause-recording',
  OVERLAY_RESUME: 'overlay-resume-recording',
  OVERLAY_STOP: 'overlay-stop-recording',
  CURSOR_MOVE: 'cursor-move',
} as const;

export const WindowLabels = {
  MAIN: 'main',
  OVERLAY: 'overlay',
  NOTIFICATION: 'notification',
  AUTO_RECORD_POPUP: 'auto_record_popup',
} as const;
