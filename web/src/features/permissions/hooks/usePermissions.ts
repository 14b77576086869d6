import { createContext, useContext } from 'react';

export type PermissionType = 'microphone' | 'screenrecording' | 'accessibility' | 'autostart';
export type PermissionStatus =
  'granted' | 'denied' | 'notdetermined' | 'restricted' | 'checking' | 'error';

export interface PermissionCheckResult {
  status: 'granted' | 'denied' | 'notdetermined' | 'restricted';
  can_request: boolean;
  requires_settings: boolean;
}

export interface PlatformInfo {
  name: string;
  version: string;
  display_name: string;
}

export interface PermissionsContextValue {
  permissions: Record<
    PermissionType,
    { type: PermissionType; status: PermissionStatus; isRequesting: boolean; error: string | null }
  >;
  platform: PlatformInfo | null;
  loading: boolean;
  checkPermission: (type: PermissionType, silent?: boolean) => Promise<PermissionCheckResult>;
}

export const PermissionsContext = createContext<PermissionsContextValue | null>(null);

export function usePermissions(): PermissionsContextValue {
  const value = useContext(PermissionsContext);
  if (!value) throw new Error('usePermissions must be used within PermissionsProvider');
  return value;
}

/** The permissions the app cannot work without on this platform. */
export function requiredPermissions(platformName: string | undefined): PermissionType[] {
  const required: PermissionType[] = [];
  if (platformName !== 'windows') required.push('microphone');
  if (platformName === 'macos') required.push('accessibility');
  return required;
}
