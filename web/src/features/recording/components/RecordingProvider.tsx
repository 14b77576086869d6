// The one owner of a live recording in the main window (desktop only): at most one
// session, its status, length and captions mirrored into state, the recording flag
// reported to the host, the hand-off of a stopped recording to the upload outbox, and the
// list of recordings on their way. Audio left behind by a crash is handed on at start.
import { useCallback, useEffect, useRef, useState, type ReactNode } from 'react';
import { useAuth } from '../../../lib/auth/useAuth';
import { setRecordingBusy } from '../../../lib/recording-activity';
import {
  dismissToast,
  TOAST_DURATION,
  toastError,
  toastInfo,
  toastWarning,
} from '../../../lib/toast';
import { invoke } from '../../../platform/host';
import { hostSpoolFs, spoolRoot } from '../audio/host-spool-fs';
import type { SpoolFs } from '../audio/spool-fs';
import type { LiveCaptionSegment } from '../captions/caption-types';
import { INITIAL_RECORDING_STATE, resetKeepingLists } from '../controller/initial-state';
import { recordingAnalytics, TRANSCRIPTION_SERVICE } from '../controller/recording-analytics';
import { useInputDevices } from '../controller/useInputDevices';
import { usePendingSaves } from '../controller/usePendingSaves';
import {
  RecordingContext,
  type RecordingContextValue,
  type RecordingState,
} from '../hooks/useRecording';
import type { RecordingOutbox } from '../recording-outbox';
import { RecordingSession, type RecordingResult } from '../session/recording-session';
import { CaptionsUnavailableError } from '../transcription/live-transcription-client';
import type { SocketFactory } from '../transcription/speech-socket';

const TAG = '[RecordingContext]';
const CAPTURE_TOAST = 'audio-capture';
const CAPTURE_LOST_MESSAGE =
  'Recording interrupted: the sound system stopped. Tolvek records again as soon as it is back.';
const CAPTURE_BACK_MESSAGE = 'The sound system is back: recording goes on.';
const UPLOAD_TAG = '[DesktopUpload][RecordingContext.stopAndUpload]';

export interface RecordingProviderProps {
  /** Speech-service keys by service id; the controller uses "deepgram". */
  speechKeys: Partial<Record<string, string>>;
  /** The speech service's WebSocket origin. */
  speechUrl: string;
  outbox: RecordingOutbox;
  /** Runs before every start (a meeting prompt on screen closes here). */
  beforeStart?: () => void;
  /** Whether the meeting logic may run; each change switches the host's audio monitoring off again. */
  meetingReady?: boolean;
  /** Where recordings spool their audio; the app's data folder unless a test says otherwise. */
  spool?: { fs: SpoolFs; root: () => Promise<string> };
  createSocket?: SocketFactory;
  children: ReactNode;
}

const messageOf = (cause: unknown) => (cause instanceof Error ? cause.message : '');

function upsertCaption(list: LiveCaptionSegment[], caption: LiveCaptionSegment) {
  const index = list.findIndex((existing) => existing.id === caption.id);
  return index === -1
    ? [...list, caption]
    : list.map((item, at) => (at === index ? caption : item));
}

const HOST_SPOOL = { fs: hostSpoolFs, root: spoolRoot };

export function RecordingProvider({
  speechKeys,
  speechUrl,
  outbox,
  beforeStart,
  meetingReady = false,
  spool = HOST_SPOOL,
  createSocket,
  children,
}: RecordingProviderProps) {
  const { user } = useAuth();
  const [state, setState] = useState<RecordingState>(INITIAL_RECORDING_STATE);
  const stateRef = useRef(state);
  const sessionRef = useRef<RecordingSession | null>(null);
  const startRun = useRef<Promise<void> | null>(null);
  const stopRun = useRef<Promise<boolean> | null>(null);
  const quietTimeStart = useRef<number | null>(null);
  const captionsWarned = useRef(false);
  // What the handlers registered once read: the props of the latest render.
  const props = { speechKeys, speechUrl, outbox, beforeStart, spool, createSocket, uid: user?.uid };
  const latest = useRef(props);
  useEffect(() => {
    latest.current = props;
  });

  // The state is replaced as a whole and read back at once by handlers registered once.
  const update = useCallback((change: (current: RecordingState) => RecordingState) => {
    stateRef.current = change(stateRef.current);
    setState(stateRef.current);
  }, []);
  const devices = useInputDevices(stateRef, update);
  const isRunning = useCallback(
    (sessionId: string) => sessionRef.current?.sessionId === sessionId,
    [],
  );
  const {
    save: savePending,
    retrySave,
    removePendingRecording,
  } = usePendingSaves(latest, update, user?.uid, isRunning);

  const disposeSession = useCallback(() => {
    if (sessionRef.current) dismissToast(CAPTURE_TOAST);
    sessionRef.current?.dispose();
    sessionRef.current = null;
  }, []);

  const beginRecording = useCallback(
    async (inputDeviceId: string | null) => {
      const existing = sessionRef.current;
      if (existing) {
        // A running or stopping recording is never dropped to make room for another.
        if (existing.holdsUnsavedAudio || stopRun.current) {
          const error = new Error('A recording is already in progress');
          toastError(error.message);
          throw error;
        }
        console.warn(`${TAG} Session already exists, disposing`);
        disposeSession();
      }
      invoke('stop_audio_monitoring').catch(() => undefined);
      latest.current.beforeStart?.();
      update((current) => ({ ...current, segments: [], duration: 0 }));

      const {
        speechKeys: keys,
        speechUrl: url,
        spool: files,
        createSocket: socket,
        uid,
      } = latest.current;
      try {
        const apiKey = keys[TRANSCRIPTION_SERVICE];
        if (!apiKey) throw new Error(`No API key configured for ${TRANSCRIPTION_SERVICE}`);
        const session = new RecordingSession({
          apiKey,
          service: TRANSCRIPTION_SERVICE,
          speechEndpoint: url,
          fs: files.fs,
          spoolRoot: await files.root(),
          userId: uid ?? null,
          createSocket: socket,
        });
        sessionRef.current = session;
        captionsWarned.current = false;
        session.onCaption((caption) =>
          update((current) => ({ ...current, segments: upsertCaption(current.segments, caption) })),
        );
        session.onStatusChange((status) => update((current) => ({ ...current, status })));
        session.onDurationUpdate((duration) => update((current) => ({ ...current, duration })));
        session.onCaptureLost((lost) => {
          if (lost) {
            toastWarning(CAPTURE_LOST_MESSAGE, {
              id: CAPTURE_TOAST,
              duration: TOAST_DURATION.PERSISTENT,
            });
          } else {
            toastInfo(CAPTURE_BACK_MESSAGE, { id: CAPTURE_TOAST });
          }
        });
        session.onError((error) => {
          console.error(`${TAG} Session error:`, error);
          if (error instanceof CaptionsUnavailableError && !captionsWarned.current) {
            captionsWarned.current = true;
            toastWarning('Live captions unavailable');
          }
        });

        await session.start(inputDeviceId ?? null);
        console.log(`${TAG} ✅ Recording started`);
        if (session.usedFallbackMicrophone && session.inputDevice) {
          toastWarning(
            `Selected microphone not found. Using "${session.inputDevice.name}" instead.`,
          );
        }
        if (!session.outputDevice) {
          toastInfo(
            'System audio unavailable. Recording with microphone only. Grant Screen Recording in System Settings if needed.',
          );
        }
        recordingAnalytics.started(session.inputDevice?.name, session.outputDevice?.name);
        update((current) => ({
          ...current,
          status: 'recording',
          inputDevice: session.inputDevice,
          outputDevice: session.outputDevice,
          segments: [],
          duration: 0,
          wasAutoStarted: false,
        }));
      } catch (cause) {
        console.error(`${TAG} Failed to start recording:`, cause);
        const message = messageOf(cause) || 'Failed to start recording';
        toastError(message);
        disposeSession();
        update((current) => ({ ...current, status: 'idle' }));
        recordingAnalytics.startFailed(message);
        throw cause instanceof Error ? cause : new Error(message);
      }
    },
    [disposeSession, update],
  );

  // One start at a time: a second request while one is on its way (a double click, the
  // menu or the card racing a click) joins it instead of opening a second recording.
  const startRecording = useCallback(
    (inputDeviceId?: string | null): Promise<void> => {
      if (startRun.current) {
        console.warn(`${TAG} Start already in progress, joining it`);
        return startRun.current;
      }
      const run = beginRecording(inputDeviceId ?? null).finally(() => {
        if (startRun.current === run) startRun.current = null;
      });
      startRun.current = run;
      return run;
    },
    [beginRecording],
  );

  const pauseRecording = useCallback(() => {
    const session = sessionRef.current;
    if (!session || stateRef.current.status !== 'recording') return;
    session.pause();
    recordingAnalytics.paused(stateRef.current.duration);
  }, []);

  const resumeRecording = useCallback(() => {
    const session = sessionRef.current;
    if (!session || stateRef.current.status !== 'paused') return;
    session.resume();
    recordingAnalytics.resumed(stateRef.current.duration);
  }, []);

  const stopRecording = useCallback(async (): Promise<RecordingResult | null> => {
    const session = sessionRef.current;
    const { status } = stateRef.current;
    if (!session || status === 'idle' || status === 'stopped') return null;
    try {
      const result = await session.stop();
      quietTimeStart.current = Date.now();
      recordingAnalytics.stopped(result, stateRef.current.segments.length);
      update((current) => ({
        ...current,
        status: 'stopped',
        duration: result.duration,
        segments: [],
      }));
      return result;
    } catch (cause) {
      console.error(`${TAG} Failed to stop recording:`, cause);
      toastError(messageOf(cause) || 'Failed to stop recording');
      return null;
    }
  }, [update]);

  const discardRecording = useCallback(() => {
    const { duration, segments } = stateRef.current;
    recordingAnalytics.discarded(duration, segments.length);
    const session = sessionRef.current;
    sessionRef.current = null;
    stopRun.current = null;
    if (session) void session.discard().finally(() => session.dispose());
    quietTimeStart.current = Date.now();
    update(resetKeepingLists);
  }, [update]);

  const handOff = useCallback(
    async (userId: string, onComplete?: () => void): Promise<boolean> => {
      if (stateRef.current.isOverlayOpen) {
        try {
          await invoke('close_overlay_window');
        } catch (cause) {
          console.error(`${TAG} Failed to close overlay:`, cause);
        }
        update((current) => ({ ...current, isOverlayOpen: false }));
      }
      console.log(`${UPLOAD_TAG} Stopping recording...`);
      const result = await stopRecording();
      if (!result) {
        console.error(`${UPLOAD_TAG} No recording result to upload`);
        return false;
      }
      console.log(`${UPLOAD_TAG} Recording stopped`, {
        duration: result.duration,
        size: result.mergedAudio.size,
        type: result.mergedAudio.type,
        audioSaveMode: result.audioSaveMode,
        suppressedEchoSegments: result.suppressedEchoSegments,
      });

      update(resetKeepingLists);
      const saved = await savePending(result, userId, onComplete);
      // Either way the session is done: its audio is in the outbox, or in its spool
      // folder for a retry.
      disposeSession();
      return saved;
    },
    [disposeSession, savePending, stopRecording, update],
  );

  const stopAndUpload = useCallback(
    (userId: string, onComplete?: () => void): Promise<boolean> => {
      console.log(`${UPLOAD_TAG} Called`, { userId, hasSession: Boolean(sessionRef.current) });
      if (stopRun.current) {
        console.warn(`${UPLOAD_TAG} Already in progress, skipping`);
        return stopRun.current;
      }
      const run = handOff(userId, onComplete).finally(() => {
        if (stopRun.current === run) stopRun.current = null;
        setRecordingBusy(['recording', 'paused'].includes(stateRef.current.status));
      });
      stopRun.current = run;
      setRecordingBusy(true);
      return run;
    },
    [handOff],
  );

  const openOverlay = useCallback(async () => {
    update((current) => ({ ...current, isOverlayOpen: true }));
    try {
      await invoke('create_overlay_window');
    } catch (cause) {
      console.error(`${TAG} Failed to open overlay:`, cause);
      update((current) => ({ ...current, isOverlayOpen: false }));
    }
  }, [update]);

  const closeOverlay = useCallback(async () => {
    try {
      await invoke('close_overlay_window');
      update((current) => ({ ...current, isOverlayOpen: false }));
    } catch (cause) {
      console.error(`${TAG} Failed to close overlay:`, cause);
    }
  }, [update]);

  const markAsAutoStarted = useCallback(
    () => update((current) => ({ ...current, wasAutoStarted: true })),
    [update],
  );

  // The host's tray follows the recording flag, the short "stopped" state included.
  useEffect(() => {
    const isRecording = state.status === 'recording' || state.status === 'paused';
    if (!stopRun.current) setRecordingBusy(isRecording);
    invoke('set_recording_state', { isRecording }).catch((cause: unknown) =>
      console.error(`${TAG} Failed to sync recording state to backend:`, cause),
    );
  }, [state.status]);

  // The session ends with the window; its spooled audio stays for the next start.
  useEffect(() => disposeSession, [disposeSession]);

  // Audio monitoring stays off: at mount and whenever the meeting logic's readiness changes.
  useEffect(() => {
    invoke('stop_audio_monitoring').catch(() => undefined);
  }, [meetingReady]);

  // Every operation keeps its identity across renders; the value changes with the state.
  const value: RecordingContextValue = {
    ...state,
    startRecording,
    pauseRecording,
    resumeRecording,
    stopRecording,
    discardRecording,
    stopAndUpload,
    retrySave,
    removePendingRecording,
    openOverlay,
    closeOverlay,
    markAsAutoStarted,
    getQuietTimeStart: () => quietTimeStart.current,
    ...devices,
  };

  return <RecordingContext.Provider value={value}>{children}</RecordingContext.Provider>;
}
