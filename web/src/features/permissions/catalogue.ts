import type { PermissionType } from './hooks/usePermissions';

export interface PermissionInfo {
  displayName: string;
  description: string;
  critical: boolean;
  /** After a request or a settings pane, the status is polled until the user decides. */
  polled: boolean;
}

export const PERMISSION_TYPES: PermissionType[] = [
  'microphone',
  'screenrecording',
  'accessibility',
  'autostart',
];

export const PERMISSION_CATALOGUE: Record<PermissionType, PermissionInfo> = {
  microphone: {
    displayName: 'Microphone',
    description: 'Record audio from your microphone',
    critical: true,
    polled: true,
  },
  screenrecording: {
    displayName: 'Screen Recording',
    description:
      'Capture system audio on macOS. Note: macOS shows a purple icon in the menu bar when Screen Recording is active.',
    critical: true,
    // Its system prompt gives no answer to wait for.
    polled: false,
  },
  accessibility: {
    displayName: 'Accessibility',
    description: 'Enable global keyboard shortcuts to control recordings from anywhere.',
    critical: true,
    polled: true,
  },
  autostart: {
    displayName: 'Auto Start',
    description: 'Launch Tolvek when you log in (only works in production builds)',
    critical: false,
    polled: true,
  },
};

/** Every 2 s for at most 30 s. */
export const POLL_INTERVAL_MS = 2_000;
export const POLL_LIMIT_MS = 30_000;
