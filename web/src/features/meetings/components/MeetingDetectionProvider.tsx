// The main window's meeting logic: the user's meeting settings, the host's detector
// (started once the app is ready), the current meeting with its calendar match, and
// the request for an automatic recording.
import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { emitInPage, InPageEvents } from '../../../lib/in-page-events';
import { MeetingEvents, type MeetingDetectedEvent } from '../../../lib/meetings/window-events';
import { getCachedMeetings, type Meeting } from '../../../lib/recordings/cache/meetings';
import { HostError, invoke } from '../../../platform/host';
import { useHostEvent } from '../../../platform/use-host-event';
import { MeetingDetectionContext, type MeetingDetectionValue } from '../hooks/useMeetingDetection';
import { matchCalendarMeeting } from '../model/calendar-match';
import {
  fromCheckNow,
  fromDetectedEvent,
  type AutoRecordRequest,
  type CurrentMeeting,
  type DetectedMeetingInfo,
} from '../model/detected-meeting';
import {
  readAutoRecordEnabled,
  readDetectionEnabled,
  readIdSet,
  SETTINGS_KEYS,
  storeAutoRecordEnabled,
  storeDetectionEnabled,
  storeMutedPlatforms,
} from '../model/meeting-settings';

export const NOT_READY_ERROR = 'Not ready for meeting detection (check permissions)';

async function calendarMatch(detected: DetectedMeetingInfo): Promise<Meeting | null> {
  try {
    return matchCalendarMeeting(await getCachedMeetings(), detected, Date.now());
  } catch (cause) {
    console.error('[MeetingDetection] Failed to correlate with calendar:', cause);
    return null;
  }
}

export interface MeetingDetectionProviderProps {
  /** Signed in, onboarding complete, microphone granted, permissions loaded. */
  ready: boolean;
  /** Changes with the signed-in user, so a new user starts the detector again. */
  userId: string | null;
  children: ReactNode;
}

export function MeetingDetectionProvider({
  ready,
  userId,
  children,
}: MeetingDetectionProviderProps) {
  const [isEnabled, setIsEnabled] = useState(readDetectionEnabled);
  const [isDetecting, setIsDetecting] = useState(false);
  const [currentMeeting, setCurrentMeeting] = useState<CurrentMeeting | null>(null);
  const [hasPrompted, setHasPrompted] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [isAutoRecordEnabled, setIsAutoRecord] = useState(readAutoRecordEnabled);
  const [mutedPlatforms, setMutedPlatforms] = useState<ReadonlySet<string>>(() =>
    readIdSet(SETTINGS_KEYS.mutedPlatforms),
  );

  // Host events arrive in their own turns; they read these, never a stale render.
  const latest = useRef({ ready, isAutoRecordEnabled, mutedPlatforms });
  useEffect(() => {
    latest.current = { ready, isAutoRecordEnabled, mutedPlatforms };
  });

  const latestAutoRecord = useCallback(() => latest.current.isAutoRecordEnabled, []);

  const startDetection = useCallback(async () => {
    if (!latest.current.ready) {
      setError(NOT_READY_ERROR);
      return;
    }
    try {
      // The card window is made ready before the first prompt; without it a prompt
      // builds the window itself, so detection starts either way.
      await invoke('ensure_notification_window').catch((cause: unknown) =>
        console.warn('[MeetingDetection] Failed to prepare the notification window:', cause),
      );
      await invoke('start_meeting_detection');
      setIsDetecting(true);
      setError(null);
    } catch (cause) {
      console.error('[MeetingDetection] Failed to start:', cause);
      // The host's command errors are plain texts, so they give the fixed text.
      setError(
        cause instanceof Error && !(cause instanceof HostError)
          ? cause.message
          : 'Failed to start meeting detection',
      );
    }
  }, []);

  const stopDetection = useCallback(() => {
    invoke('stop_meeting_detection').catch((cause: unknown) =>
      console.error('[MeetingDetection] Failed to stop:', cause),
    );
    setIsDetecting(false);
    setCurrentMeeting(null);
    setHasPrompted(false);
  }, []);

  const checkNow = useCallback(async () => {
    try {
      const meeting = await invoke('check_meeting_now');
      return meeting ? fromCheckNow(meeting) : null;
    } catch (cause) {
      console.error('[MeetingDetection] Failed to check now:', cause);
      return null;
    }
  }, []);

  useEffect(() => {
    // Starting the host's detector is the outside system this effect keeps in step;
    // the state it sets follows the host's answer.
    // eslint-disable-next-line react-hooks/set-state-in-effect
    if (isEnabled && ready) void startDetection();
  }, [isEnabled, ready, userId, startDetection]);

  // Sign-out (or a permission taken back) ends all meeting work: the detector stops and
  // no meeting may start a recording that no user owns. The switch comes back from the
  // user's stored setting when the app is ready again.
  const wasReady = useRef(ready);
  useEffect(() => {
    if (wasReady.current === ready) return;
    wasReady.current = ready;
    const autoRecord = ready && readAutoRecordEnabled();
    latest.current.isAutoRecordEnabled = autoRecord;
    setIsAutoRecord(autoRecord);
    // The host's detector is the outside system kept in step here, as above.
    // eslint-disable-next-line react-hooks/set-state-in-effect
    if (!ready) stopDetection();
  }, [ready, stopDetection]);

  // Each detection or end takes a number, so a calendar lookup that finishes after
  // the meeting ended (or was replaced) changes nothing.
  const turn = useRef(0);

  useHostEvent<MeetingDetectedEvent>(MeetingEvents.DETECTED, (event) => {
    if (latest.current.mutedPlatforms.has(event.platform)) {
      console.log(`[MeetingDetection] Platform ${event.platform} is muted, ignoring`);
      return;
    }
    const detected = fromDetectedEvent(event);
    const mine = ++turn.current;
    void calendarMatch(detected).then((calendarEvent) => {
      if (mine !== turn.current) return;
      setCurrentMeeting({ detected, calendarEvent });
      setHasPrompted(false);
      if (latest.current.isAutoRecordEnabled && latest.current.ready) {
        const request: AutoRecordRequest = { detected, calendarEvent };
        emitInPage(InPageEvents.AUTO_RECORD_MEETING, request);
      }
    });
  });

  useHostEvent(MeetingEvents.ENDED, () => {
    turn.current += 1;
    setCurrentMeeting(null);
    setHasPrompted(false);
  });

  const setEnabled = useCallback(
    (on: boolean) => {
      setIsEnabled(on);
      storeDetectionEnabled(on);
      if (!on) stopDetection();
    },
    [stopDetection],
  );

  const setAutoRecordEnabled = useCallback((on: boolean) => {
    latest.current.isAutoRecordEnabled = on;
    setIsAutoRecord(on);
    storeAutoRecordEnabled(on);
  }, []);

  const changeMuted = useCallback((change: (set: Set<string>) => void) => {
    setMutedPlatforms((previous) => {
      const next = new Set(previous);
      change(next);
      storeMutedPlatforms(next);
      return next;
    });
  }, []);

  const value = useMemo<MeetingDetectionValue>(
    () => ({
      isEnabled,
      isDetecting,
      currentMeeting,
      hasPromptedForCurrentMeeting: hasPrompted,
      error,
      isAutoRecordEnabled,
      mutedPlatforms,
      readAutoRecordEnabled: latestAutoRecord,
      startDetection,
      stopDetection,
      checkNow,
      markAsPrompted: () => setHasPrompted(true),
      resetPromptedState: () => {
        setHasPrompted(false);
        setCurrentMeeting(null);
      },
      setEnabled,
      setAutoRecordEnabled,
      mutePlatform: (platform) => changeMuted((set) => set.add(platform)),
      unmutePlatform: (platform) => changeMuted((set) => set.delete(platform)),
    }),
    [
      isEnabled,
      isDetecting,
      currentMeeting,
      hasPrompted,
      error,
      isAutoRecordEnabled,
      mutedPlatforms,
      latestAutoRecord,
      startDetection,
      stopDetection,
      checkNow,
      setEnabled,
      setAutoRecordEnabled,
      changeMuted,
    ],
  );

  return (
    <MeetingDetectionContext.Provider value={value}>{children}</MeetingDetectionContext.Provider>
  );
}
