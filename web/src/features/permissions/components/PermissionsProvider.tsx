// The interface's view of the operating-system permissions: the platform, each
// permission's last known status, and checks through the host. Requests, polling and
// onboarding build on this provider.
import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { invoke, isDesktop } from '../../../platform/host';
import {
  PermissionsContext,
  type PermissionCheckResult,
  type PermissionsContextValue,
  type PermissionType,
  type PlatformInfo,
} from '../hooks/usePermissions';

const types: PermissionType[] = ['microphone', 'screenrecording', 'accessibility', 'autostart'];
const browserPlatform: PlatformInfo = { name: 'browser', version: '', display_name: 'Browser' };

type Permissions = PermissionsContextValue['permissions'];

function initialPermissions(): Permissions {
  return Object.fromEntries(
    types.map((type) => [
      type,
      { type, status: 'notdetermined', isRequesting: false, error: null },
    ]),
  ) as Permissions;
}

export function PermissionsProvider({ children }: { children: ReactNode }) {
  const desktop = isDesktop();
  const [permissions, setPermissions] = useState<Permissions>(initialPermissions);
  const [platform, setPlatform] = useState<PlatformInfo | null>(desktop ? null : browserPlatform);
  const [loading, setLoading] = useState(desktop);
  const checks = useRef(new Map<PermissionType, number>());

  useEffect(() => {
    if (!desktop) return;
    let active = true;
    invoke<PlatformInfo>('get_platform_info')
      .then((info) => active && setPlatform(info))
      .catch((cause: unknown) => console.error('Failed to load platform info:', cause))
      .finally(() => active && setLoading(false));
    return () => {
      active = false;
    };
  }, [desktop]);

  const checkPermission = useCallback(
    async (type: PermissionType, silent = false): Promise<PermissionCheckResult> => {
      if (!desktop) return { status: 'granted', can_request: false, requires_settings: false };
      // A newer check of the same type makes this one's answer stale.
      const id = (checks.current.get(type) ?? 0) + 1;
      checks.current.set(type, id);
      const update = (status: Permissions[PermissionType]['status'], error: string | null) =>
        setPermissions((current) => ({ ...current, [type]: { ...current[type], status, error } }));
      if (!silent) update('checking', null);
      try {
        const result = await invoke<PermissionCheckResult>('check_permission_status', {
          permission: type,
        });
        if (checks.current.get(type) === id) update(result.status, null);
        return result;
      } catch (cause) {
        if (checks.current.get(type) === id) {
          console.error(`Failed to check ${type} permission:`, cause);
          update('error', cause instanceof Error ? cause.message : String(cause));
        }
        throw cause;
      }
    },
    [desktop],
  );

  const value = useMemo(
    () => ({ permissions, platform, loading, checkPermission }),
    [permissions, platform, loading, checkPermission],
  );
  return <PermissionsContext.Provider value={value}>{children}</PermissionsContext.Provider>;
}
