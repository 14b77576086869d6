import { createContext, useContext } from 'react';
import type {
  HostPermissionStatus,
  PermissionCheckResult,
  PermissionType,
  PlatformInfo,
} from '../../../platform/desktop/permissions';

export type { PermissionCheckResult, PermissionType, PlatformInfo };

/** The system's answer, or "checking" while a visible check runs, or "error" when it failed. */
export type PermissionStatus = HostPermissionStatus | 'checking' | 'error';

export interface PermissionState {
  type: PermissionType;
  status: PermissionStatus;
  /** A request or a settings pane is out, and the answer is awaited. */
  isRequesting: boolean;
  error: string | null;
}

export interface PermissionsContextValue {
  permissions: Record<PermissionType, PermissionState>;
  /** Null until known (and when the host could not say). */
  platform: PlatformInfo | null;
  /** True until the platform is known or failed to load. */
  loading: boolean;
  checkPermission: (type: PermissionType, silent?: boolean) => Promise<PermissionCheckResult>;
  requestPermission: (type: PermissionType, initial?: PermissionStatus) => Promise<void>;
  openSettings: (type: PermissionType, initial?: PermissionStatus) => Promise<void>;
  stopAllPolling: () => void;
  hasCriticalPermissions: () => boolean;
  getMissingCriticalPermissions: () => PermissionType[];
}

export const PermissionsContext = createContext<PermissionsContextValue | null>(null);

export function usePermissions(): PermissionsContextValue {
  const value = useContext(PermissionsContext);
  if (!value) throw new Error('usePermissions must be used within PermissionsProvider');
  return value;
}

/**
 * The permissions the app cannot work without on this platform: the microphone
 * everywhere but Windows, accessibility only on macOS. Screen recording never.
 */
export function requiredPermissions(platformName: string | undefined): PermissionType[] {
  const required: PermissionType[] = [];
  if (platformName !== 'windows') required.push('microphone');
  if (platformName === 'macos') required.push('accessibility');
  return required;
}
