// The interface's view of the operating-system permissions: the platform, each
// permission's last known status, checks and requests through the host, and the polls
// that notice the user's decision after a request. In a browser every permission
// counts as granted.
import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import {
  checkPermissionStatus,
  getPlatformInfo,
  openSystemSettings,
  requestPermission as requestHostPermission,
} from '../../../platform/desktop/permissions';
import { isDesktop } from '../../../platform/host';
import {
  PERMISSION_CATALOGUE,
  PERMISSION_TYPES,
  POLL_INTERVAL_MS,
  POLL_LIMIT_MS,
} from '../catalogue';
import {
  PermissionsContext,
  requiredPermissions,
  type PermissionCheckResult,
  type PermissionState,
  type PermissionStatus,
  type PermissionsContextValue,
  type PermissionType,
  type PlatformInfo,
} from '../hooks/usePermissions';

const browserPlatform: PlatformInfo = { name: 'browser', version: '', display_name: 'Browser' };
const browserAnswer: PermissionCheckResult = {
  status: 'granted',
  can_request: false,
  requires_settings: false,
};

type Permissions = PermissionsContextValue['permissions'];

function initialPermissions(): Permissions {
  return Object.fromEntries(
    PERMISSION_TYPES.map((type) => [
      type,
      { type, status: 'notdetermined', isRequesting: false, error: null },
    ]),
  ) as Permissions;
}

function errorText(cause: unknown): string {
  return cause instanceof Error ? cause.message : String(cause);
}

interface Poll {
  timer: ReturnType<typeof setInterval>;
}

export function PermissionsProvider({ children }: { children: ReactNode }) {
  const desktop = isDesktop();
  const [permissions, setPermissions] = useState<Permissions>(initialPermissions);
  const [platform, setPlatform] = useState<PlatformInfo | null>(desktop ? null : browserPlatform);
  const [loading, setLoading] = useState(desktop);
  // The latest status of each type, for requests that start from "the current one".
  const statuses = useRef(new Map<PermissionType, PermissionStatus>());
  // The newest check of each type; an older one's answer no longer counts.
  const checks = useRef(new Map<PermissionType, number>());
  const polls = useRef(new Map<PermissionType, Poll>());

  const patch = useCallback((type: PermissionType, change: Partial<PermissionState>) => {
    if (change.status) statuses.current.set(type, change.status);
    setPermissions((current) => ({ ...current, [type]: { ...current[type], ...change } }));
  }, []);

  useEffect(() => {
    if (!desktop) return;
    let active = true;
    getPlatformInfo()
      .then((info) => active && setPlatform(info))
      .catch((cause: unknown) => console.error('Failed to load platform info:', cause))
      .finally(() => active && setLoading(false));
    return () => {
      active = false;
    };
  }, [desktop]);

  useEffect(() => {
    const running = polls.current;
    return () => {
      for (const poll of running.values()) clearInterval(poll.timer);
      running.clear();
    };
  }, []);

  /** Checks one type; `current` is false when a newer check of the type started meanwhile. */
  const runCheck = useCallback(
    async (type: PermissionType, silent: boolean) => {
      const id = (checks.current.get(type) ?? 0) + 1;
      checks.current.set(type, id);
      if (!silent) patch(type, { status: 'checking', error: null });
      try {
        const result = await checkPermissionStatus(type);
        const current = checks.current.get(type) === id;
        if (current) patch(type, { status: result.status, error: null });
        return { result, current };
      } catch (cause) {
        if (checks.current.get(type) === id) {
          console.error(`Failed to check ${type} permission:`, cause);
          patch(type, { status: 'error', error: errorText(cause) });
        }
        throw cause;
      }
    },
    [patch],
  );

  const checkPermission = useCallback(
    async (type: PermissionType, silent = false): Promise<PermissionCheckResult> => {
      if (!desktop) return browserAnswer;
      return (await runCheck(type, silent)).result;
    },
    [desktop, runCheck],
  );

  const stopPoll = useCallback(
    (type: PermissionType, poll?: Poll) => {
      const running = polls.current.get(type);
      if (!running || (poll && running !== poll)) return;
      clearInterval(running.timer);
      polls.current.delete(type);
      patch(type, { isRequesting: false });
    },
    [patch],
  );

  // Waits for the user's decision: stops on "granted", on a fresh "denied" (one that
  // was not already the answer before the request), or after the time limit.
  const startPoll = useCallback(
    (type: PermissionType, before: PermissionStatus) => {
      const previous = polls.current.get(type);
      if (previous) clearInterval(previous.timer);
      const started = Date.now();
      const poll: Poll = {
        timer: setInterval(() => {
          if (Date.now() - started > POLL_LIMIT_MS) {
            stopPoll(type, poll);
            return;
          }
          runCheck(type, true).then(
            ({ result, current }) => {
              if (!current || polls.current.get(type) !== poll) return;
              const decided =
                result.status === 'granted' || (result.status === 'denied' && before !== 'denied');
              if (decided) stopPoll(type, poll);
            },
            (cause: unknown) => {
              if (polls.current.get(type) === poll) console.error(`Poll error for ${type}:`, cause);
            },
          );
        }, POLL_INTERVAL_MS),
      };
      polls.current.set(type, poll);
    },
    [runCheck, stopPoll],
  );

  const startAndWait = useCallback(
    async (
      type: PermissionType,
      initial: PermissionStatus | undefined,
      start: (type: PermissionType) => Promise<void>,
      failure: string,
    ) => {
      if (!desktop) return;
      const before = initial ?? statuses.current.get(type) ?? 'notdetermined';
      patch(type, { isRequesting: true, error: null });
      try {
        await start(type);
      } catch (cause) {
        console.error(failure, cause);
        stopPoll(type);
        patch(type, { isRequesting: false, error: errorText(cause) });
        return;
      }
      if (PERMISSION_CATALOGUE[type].polled) startPoll(type, before);
      else patch(type, { isRequesting: false });
    },
    [desktop, patch, startPoll, stopPoll],
  );

  const requestPermission = useCallback(
    (type: PermissionType, initial?: PermissionStatus) =>
      startAndWait(type, initial, requestHostPermission, `Failed to request ${type} permission:`),
    [startAndWait],
  );

  const openSettings = useCallback(
    (type: PermissionType, initial?: PermissionStatus) =>
      startAndWait(type, initial, openSystemSettings, `Failed to open settings for ${type}:`),
    [startAndWait],
  );

  const stopAllPolling = useCallback(() => {
    for (const poll of polls.current.values()) clearInterval(poll.timer);
    polls.current.clear();
    for (const type of PERMISSION_TYPES) patch(type, { isRequesting: false });
  }, [patch]);

  const getMissingCriticalPermissions = useCallback((): PermissionType[] => {
    if (!desktop) return [];
    return requiredPermissions(platform?.name).filter(
      (type) => permissions[type].status !== 'granted',
    );
  }, [desktop, platform, permissions]);

  const hasCriticalPermissions = useCallback(
    () => getMissingCriticalPermissions().length === 0,
    [getMissingCriticalPermissions],
  );

  const value = useMemo<PermissionsContextValue>(
    () => ({
      permissions,
      platform,
      loading,
      checkPermission,
      requestPermission,
      openSettings,
      stopAllPolling,
      hasCriticalPermissions,
      getMissingCriticalPermissions,
    }),
    [
      permissions,
      platform,
      loading,
      checkPermission,
      requestPermission,
      openSettings,
      stopAllPolling,
      hasCriticalPermissions,
      getMissingCriticalPermissions,
    ],
  );
  return <PermissionsContext.Provider value={value}>{children}</PermissionsContext.Provider>;
}
