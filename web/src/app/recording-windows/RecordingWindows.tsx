// The main window's handling of recordings asked for elsewhere: the menus, the meeting
// card, the overlay and the detector, and the overlay's mirror of the recording. It
// draws nothing and works whatever page the main window shows.
import { useQueryClient } from '@tanstack/react-query';
import { useEffect, useRef } from 'react';
import { useNavigate } from 'react-router';
import type { AutoRecordRequest } from '../../features/meetings/model/detected-meeting';
import { recordingKeys } from '../../features/library/model/query-keys';
import { usePermissions } from '../../features/permissions/hooks/usePermissions';
import { useOptionalRecording } from '../../features/recording/hooks/useRecording';
import { useAuth } from '../../lib/auth/useAuth';
import { InPageEvents, onInPage } from '../../lib/in-page-events';
import { MeetingEvents } from '../../lib/meetings/window-events';
import { invoke } from '../../platform/host';
import { useHostEvent } from '../../platform/use-host-event';
import { useOverlayBridge } from './useOverlayBridge';
import type { RecordingControls } from './recording-controls';
import {
  autoStart,
  autoStop,
  saveThenQuit,
  startFromCard,
  startFromMenu,
  stopSequence,
  type RequestContext,
} from './recording-requests';

export function RecordingWindows({ recording }: { recording: RecordingControls }) {
  const { user } = useAuth();
  const { checkPermission, platform, permissions } = usePermissions();
  const navigate = useNavigate();
  const queryClient = useQueryClient();
  const disabled = permissions.microphone.status !== 'granted';

  const latest = useRef({ recording, userId: user?.uid ?? null, platform });
  useEffect(() => {
    latest.current = { recording, userId: user?.uid ?? null, platform };
  });
  const busy = useRef(false);
  const stopping = useRef(false);

  const context = useRef<RequestContext>({
    latest: () => latest.current.recording,
    userId: () => latest.current.userId,
    permissionsGranted: async () => {
      const microphone = await checkPermission('microphone', true);
      if (microphone.status !== 'granted') return false;
      if (latest.current.platform?.name !== 'macos') return true;
      return (await checkPermission('screenrecording', true)).status === 'granted';
    },
    navigate: (path) => void navigate(path),
    onComplete: () => void queryClient.invalidateQueries({ queryKey: recordingKeys.all }),
    autoStarting: { current: null },
  });

  const once = (flag: { current: boolean }, run: () => Promise<void>) => {
    if (flag.current) return;
    flag.current = true;
    void run().finally(() => (flag.current = false));
  };

  useHostEvent('menu-new-conversation', () => once(busy, () => startFromMenu(context.current)));
  useHostEvent(MeetingEvents.NOTIFICATION_START_RECORDING, () =>
    once(busy, () => startFromCard(context.current)),
  );
  useHostEvent('menu-end-conversation', () => once(stopping, () => stopSequence(context.current)));
  useHostEvent(MeetingEvents.OVERLAY_STOP, () => {
    invoke('focus_main_window').catch((cause: unknown) =>
      console.error('[RecordingContext] Failed to focus main window:', cause),
    );
    once(stopping, () => stopSequence(context.current));
  });
  useHostEvent(MeetingEvents.ENDED, () => void autoStop(context.current));
  useHostEvent('quit-requested', () => void saveThenQuit(context.current));

  useEffect(
    () =>
      onInPage<AutoRecordRequest>(InPageEvents.AUTO_RECORD_MEETING, (request) => {
        void autoStart(context.current, request);
      }),
    [],
  );

  useEffect(() => {
    if (!disabled) void latest.current.recording.loadInputDevices();
  }, [disabled]);

  useOverlayBridge(recording);
  return null;
}

/** The window logic wherever a recording controller is mounted (the desktop only). */
export function RecordingWindowsWhenRecording() {
  const recording = useOptionalRecording();
  return recording ? <RecordingWindows recording={recording} /> : null;
}
