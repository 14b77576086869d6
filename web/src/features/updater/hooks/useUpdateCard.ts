// The update card's state machine: silent automatic checks, manual checks from the
// menu, download with progress, and the countdown to the restart. The restart waits
// while a recording runs, is paused or is being saved.
import { useCallback, useEffect, useRef, useState, useSyncExternalStore } from 'react';
import { isRecordingBusy, subscribeRecordingActivity } from '../../../lib/recording-activity';
import { useHostEvent } from '../../../platform/use-host-event';
import { useCheckForUpdates } from '../api/check-for-updates';
import { useDownloadAndInstallUpdate } from '../api/download-and-install-update';
import { useRelaunchToApplyUpdate } from '../api/relaunch-to-apply-update';
import {
  messageOf,
  UpdatesUnavailableError,
  type UpdateProgress,
  type UpdateResult,
} from '../model/update';
import { readAutoCheckEnabled } from '../model/auto-check-setting';

// "unavailable": the menu asked a build that has no update feed; it is told so, like
// "up-to-date", and not offered a retry that could never succeed.
export type UpdateCardState =
  | 'idle'
  | 'checking'
  | 'available'
  | 'up-to-date'
  | 'unavailable'
  | 'downloading'
  | 'ready'
  | 'error';

export const AUTO_CHECK_DELAY_MS = 3_000;
export const UP_TO_DATE_MS = 3_000;
export const COUNTDOWN_STEP_MS = 50;
export const DOWNLOAD_FAILED_TEXT = 'Something went wrong. Please try again.';

// Dismissing hides the card for the rest of the run, across every page that mounts one.
let dismissedThisRun = false;

export function useUpdateCard() {
  const [state, setState] = useState<UpdateCardState>('idle');
  const [manual, setManual] = useState(false);
  const [update, setUpdate] = useState<UpdateResult | null>(null);
  const [progress, setProgress] = useState<UpdateProgress>({ percent: 0, downloaded: 0, total: 0 });
  const [error, setError] = useState<string | null>(null);
  const [countdown, setCountdown] = useState(100);
  const [dismissed, setDismissed] = useState(dismissedThisRun);
  const mounted = useRef(true);
  // Only the newest check's answer is shown, and a running manual check is not taken over
  // by an automatic one: the user who asked gets the answer.
  const latestCheck = useRef(0);
  const manualRunning = useRef(false);
  const upToDateTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const { mutateAsync: checkForUpdates } = useCheckForUpdates();
  const { mutateAsync: downloadAndInstallUpdate } = useDownloadAndInstallUpdate();
  const { mutateAsync: relaunchToApplyUpdate } = useRelaunchToApplyUpdate();

  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
      clearTimeout(upToDateTimer.current);
    };
  }, []);

  /** An answer to the menu that needs nothing of the user: shown, then gone. */
  const showBriefly = useCallback((answer: 'up-to-date' | 'unavailable') => {
    setState(answer);
    upToDateTimer.current = setTimeout(() => setState('idle'), UP_TO_DATE_MS);
  }, []);

  const runCheck = useCallback(
    async (isManual: boolean) => {
      if (!isManual && dismissedThisRun) {
        console.log('[OTA] Skipping auto check - user dismissed this session');
        return;
      }
      if (!isManual && manualRunning.current) return;
      const check = ++latestCheck.current;
      manualRunning.current = isManual;
      const current = () => mounted.current && check === latestCheck.current;
      if (isManual) {
        console.log('[OTA] Manual check - resetting dismissed state');
        dismissedThisRun = false;
        setDismissed(false);
      }
      console.log(`[OTA] Starting update check (manual=${isManual})`);
      clearTimeout(upToDateTimer.current);
      setManual(isManual);
      setState('checking');
      setError(null);
      try {
        const found = await checkForUpdates(false);
        if (!current()) return;
        manualRunning.current = false;
        if (found) {
          console.log(`[OTA] Update found: version=${found.version}`);
          setUpdate(found);
          setState('available');
        } else if (isManual) {
          console.log('[OTA] Manual check result: app is up to date');
          showBriefly('up-to-date');
        } else {
          setState('idle');
        }
      } catch (cause) {
        if (!current()) return;
        manualRunning.current = false;
        const message = messageOf(cause);
        if (cause instanceof UpdatesUnavailableError) {
          if (isManual) showBriefly('unavailable');
          else setState('idle');
          return;
        }
        console.error('[OTA] Update check failed:', message);
        if (isManual) {
          setError(message);
          setState('error');
        } else {
          setState('idle');
        }
      }
    },
    [checkForUpdates, showBriefly],
  );

  useEffect(() => {
    if (!readAutoCheckEnabled()) {
      console.log('[OTA] Auto-check disabled in settings, skipping startup check');
      return;
    }
    console.log('[OTA] Auto-check enabled, scheduling startup check in 3 seconds');
    const timer = setTimeout(() => void runCheck(false), AUTO_CHECK_DELAY_MS);
    return () => clearTimeout(timer);
  }, [runCheck]);

  useHostEvent('check-for-updates', () => {
    console.log('[OTA] Manual update check triggered from native menu');
    void runCheck(true);
  });

  const install = useCallback(async () => {
    console.log('[OTA] User clicked Update Now');
    setState('downloading');
    setProgress({ percent: 0, downloaded: 0, total: 0 });
    setError(null);
    try {
      await downloadAndInstallUpdate((next) => {
        if (mounted.current) setProgress(next);
      });
      if (!mounted.current) return;
      console.log('[OTA] Download complete - entering ready state');
      setCountdown(100);
      setState('ready');
    } catch (cause) {
      console.error('[OTA] Download failed:', cause);
      if (!mounted.current) return;
      setError(DOWNLOAD_FAILED_TEXT);
      setState('error');
    }
  }, [downloadAndInstallUpdate]);

  const retry = useCallback(() => {
    console.log('[OTA] User clicked Try Again');
    void install();
  }, [install]);

  const dismiss = useCallback(() => {
    console.log('[OTA] User dismissed update notification (session-level)');
    dismissedThisRun = true;
    setDismissed(true);
  }, []);

  // The countdown to the restart; it stops when the card leaves "ready", and the
  // restart itself waits until no recording is running, paused or being saved.
  const recordingBusy = useSyncExternalStore(subscribeRecordingActivity, isRecordingBusy);
  const relaunched = useRef(false);
  useEffect(() => {
    if (state !== 'ready') return;
    const timer = setInterval(
      () => setCountdown((value) => Math.max(0, value - 1)),
      COUNTDOWN_STEP_MS,
    );
    return () => clearInterval(timer);
  }, [state]);
  const countdownDone = state === 'ready' && countdown === 0;
  useEffect(() => {
    if (!countdownDone) return;
    if (recordingBusy) {
      console.log('[OTA] Recording in progress - restart deferred until it ends');
      return;
    }
    if (relaunched.current) return;
    relaunched.current = true;
    console.log('[OTA] Countdown finished - relaunching app');
    relaunchToApplyUpdate().catch((cause: unknown) => {
      console.error('[OTA] Relaunch failed:', cause);
      relaunched.current = false;
      if (!mounted.current) return;
      setError(DOWNLOAD_FAILED_TEXT);
      setState('error');
    });
  }, [countdownDone, recordingBusy, relaunchToApplyUpdate]);
  const waitingForRecording = countdownDone && recordingBusy;

  const visible = !dismissed && state !== 'idle' && !(state === 'checking' && !manual);

  return {
    state,
    manual,
    update,
    progress,
    error,
    countdown,
    visible,
    waitingForRecording,
    install,
    retry,
    dismiss,
  };
}
