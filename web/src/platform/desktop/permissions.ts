// The host's permission and platform commands. Every check asks the system afresh;
// a request or a settings pane only starts something, so callers learn the outcome
// by checking again.
import { invoke } from '../host';

export type PermissionType = 'microphone' | 'screenrecording' | 'accessibility' | 'autostart';

/** What the system reports for a permission. */
export type HostPermissionStatus = 'granted' | 'denied' | 'notdetermined' | 'restricted';

export interface PermissionCheckResult {
  status: HostPermissionStatus;
  /** The app may show the system's own prompt. */
  can_request: boolean;
  /** Only the system's settings can change it. */
  requires_settings: boolean;
}

export interface PlatformInfo {
  /** "macos", "linux", "windows"; "browser" outside the desktop. */
  name: string;
  version: string;
  display_name: string;
}

export function getPlatformInfo(): Promise<PlatformInfo> {
  return invoke('get_platform_info');
}

export function checkPermissionStatus(permission: PermissionType): Promise<PermissionCheckResult> {
  return invoke('check_permission_status', { permission });
}

export function checkAllPermissions(): Promise<Record<PermissionType, PermissionCheckResult>> {
  return invoke('check_all_permissions');
}

export async function requestPermission(permission: PermissionType): Promise<void> {
  await invoke('request_permission', { permission });
}

export async function openSystemSettings(permission: PermissionType): Promise<void> {
  await invoke('open_system_settings', { permission });
}
