// The settings' Application card: the running version, the forced update check the
// user asks for, and the switch for automatic checks at start.
import { useCallback, useEffect, useRef, useState } from 'react';
import { toastError, toastInfo, toastSuccess } from '../../../lib/toast';
import { useAppVersion } from '../api/app-version';
import { useCheckForUpdates } from '../api/check-for-updates';
import { readAutoCheckEnabled, storeAutoCheckEnabled } from '../model/auto-check-setting';
import { UPDATES_UNAVAILABLE, UpdatesUnavailableError } from '../model/update';

export function useApplicationSettings() {
  const [autoCheck, setAutoCheck] = useState(readAutoCheckEnabled);
  const version = useAppVersion().data ?? null;
  const { mutateAsync: checkForUpdates } = useCheckForUpdates();
  const [foundVersion, setFoundVersion] = useState<string | null>(null);
  const [checking, setChecking] = useState(false);
  const running = useRef(false);
  const mounted = useRef(true);

  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);

  const toggleAutoCheck = useCallback(() => {
    const next = !autoCheck;
    console.log(`[OTA] Auto-check updates toggled: ${autoCheck} -> ${next}`);
    storeAutoCheckEnabled(next);
    setAutoCheck(next);
  }, [autoCheck]);

  const checkNow = useCallback(async () => {
    if (running.current) return;
    running.current = true;
    setChecking(true);
    try {
      const update = await checkForUpdates(true);
      if (!mounted.current) return;
      if (update) {
        setFoundVersion(update.version);
        toastSuccess(`Update available: v${update.version}`);
      } else {
        setFoundVersion(null);
        toastSuccess("You're on the latest version");
      }
    } catch (cause) {
      // A build without an update feed has nothing to check: that is no failure.
      if (cause instanceof UpdatesUnavailableError) {
        if (mounted.current) toastInfo(UPDATES_UNAVAILABLE);
        return;
      }
      console.error('[Settings] Update check failed:', cause);
      if (mounted.current) toastError('Failed to check for updates');
    } finally {
      running.current = false;
      if (mounted.current) setChecking(false);
    }
  }, [checkForUpdates]);

  return { autoCheck, toggleAutoCheck, version, foundVersion, checking, checkNow };
}
