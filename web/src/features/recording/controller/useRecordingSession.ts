// The running recording's session: start, pause, resume, stop and discard, with its status,
// length and captions mirrored into the controller's state.
import { useCallback, useRef, type RefObject } from 'react';
import {
  dismissToast,
  TOAST_DURATION,
  toastError,
  toastInfo,
  toastWarning,
} from '../../../lib/toast';
import { invoke } from '../../../platform/host';
import { AudioWriteError } from '../audio/audio-write-error';
import type { SpoolFs } from '../audio/spool-fs';
import type { LiveCaptionSegment } from '../captions/caption-types';
import type { RecordingState } from '../hooks/useRecording';
import { RecordingSession, type RecordingResult } from '../session/recording-session';
import { CaptionsUnavailableError } from '../transcription/live-transcription-client';
import type { SocketFactory } from '../transcription/speech-socket';
import { resetKeepingLists } from './initial-state';
import { recordingAnalytics, TRANSCRIPTION_SERVICE } from './recording-analytics';

const TAG = '[RecordingContext]';
const CAPTURE_TOAST = 'audio-capture';
const CAPTURE_LOST_MESSAGE =
  'Recording interrupted: the sound system stopped. Tolvek records again as soon as it is back.';
const CAPTURE_BACK_MESSAGE = 'The sound system is back: recording goes on.';
const SIGN_IN_TO_RECORD = 'Sign in to record';
const MICROPHONE_TOAST = 'microphone-change';
const MICROPHONE_GONE_MESSAGE =
  'Recording goes on without your voice: microphone disconnected. Connect a microphone to be heard again.';
const microphoneNowMessage = (name: string) => `Now recording your voice with "${name}".`;

type Update = (change: (state: RecordingState) => RecordingState) => void;

export interface SessionDeps {
  /** Speech-service keys by service id. */
  speechKeys: Partial<Record<string, string>>;
  speechUrl: string;
  spool: { fs: SpoolFs; root: () => Promise<string> };
  createSocket?: SocketFactory;
  /** Runs before every start. */
  beforeStart?: () => void;
  uid?: string;
}

/** How a stop for a save ended: the file, or a session whose audio is not all written yet. */
export type StopOutcome =
  { result: RecordingResult } | { unsaved: RecordingSession; error: AudioWriteError };

/** A start the user stopped before it had begun: nothing was recorded. */
export class StartCancelledError extends Error {
  constructor() {
    super('Recording stopped before it began');
    this.name = 'StartCancelledError';
  }
}

const messageOf = (cause: unknown) => (cause instanceof Error ? cause.message : '');

function upsertCaption(list: LiveCaptionSegment[], caption: LiveCaptionSegment) {
  const index = list.findIndex((existing) => existing.id === caption.id);
  return index === -1
    ? [...list, caption]
    : list.map((item, at) => (at === index ? caption : item));
}

export function useRecordingSession(
  /** The props of the latest render. */
  depsRef: RefObject<SessionDeps>,
  stateRef: RefObject<RecordingState>,
  update: Update,
  /** The stop and save under way, if any: a start is refused meanwhile, a discard ends it. */
  stopRunRef: RefObject<Promise<boolean> | null>,
  /** Called when audio of the running recording cannot be written (read at the time). */
  onWriteFailureRef: RefObject<() => void>,
) {
  const sessionRef = useRef<RecordingSession | null>(null);
  const quietTimeStart = useRef<number | null>(null);
  const captionsWarned = useRef(false);
  const writeWarned = useRef(false);

  const isRunning = useCallback(
    (sessionId: string) => sessionRef.current?.sessionId === sessionId,
    [],
  );

  const startRun = useRef<Promise<void> | null>(null);
  /** A stop came while the start was on its way: the start ends with nothing recorded. */
  const startCancelled = useRef(false);
  const captureWarned = useRef(false);
  const microphoneWarned = useRef(false);

  const disposeSession = useCallback(() => {
    // A recording that ends while a capture is lost no longer waits for it.
    if (captureWarned.current) dismissToast(CAPTURE_TOAST);
    captureWarned.current = false;
    if (microphoneWarned.current) dismissToast(MICROPHONE_TOAST);
    microphoneWarned.current = false;
    sessionRef.current?.dispose();
    sessionRef.current = null;
  }, []);

  const discardStopped = useCallback(async () => {
    const session = sessionRef.current;
    await session?.discard();
    if (sessionRef.current === session) disposeSession();
  }, [disposeSession]);

  const beginRecording = useCallback(
    async (inputDeviceId: string | null) => {
      const existing = sessionRef.current;
      if (existing) {
        // A running or stopping recording is never dropped to make room for another.
        if (existing.holdsUnsavedAudio || stopRunRef.current) {
          const error = new Error('A recording is already in progress');
          toastError(error.message);
          throw error;
        }
        console.warn(`${TAG} Session already exists, disposing`);
        disposeSession();
      }
      invoke('stop_audio_monitoring').catch(() => undefined);
      depsRef.current.beforeStart?.();
      update((current) => ({ ...current, segments: [], duration: 0 }));

      const {
        speechKeys: keys,
        speechUrl: url,
        spool: files,
        createSocket: socket,
        uid,
      } = depsRef.current;
      try {
        // A recording belongs to the user who starts it; without one it could never be saved.
        if (!uid) throw new Error(SIGN_IN_TO_RECORD);
        const apiKey = keys[TRANSCRIPTION_SERVICE];
        if (!apiKey) throw new Error(`No API key configured for ${TRANSCRIPTION_SERVICE}`);
        const spoolRoot = await files.root();
        if (startCancelled.current) throw new StartCancelledError();
        const session = new RecordingSession({
          apiKey,
          service: TRANSCRIPTION_SERVICE,
          speechEndpoint: url,
          fs: files.fs,
          spoolRoot,
          userId: uid,
          createSocket: socket,
        });
        sessionRef.current = session;
        captionsWarned.current = false;
        writeWarned.current = false;
        session.onCaption((caption) =>
          update((current) => ({ ...current, segments: upsertCaption(current.segments, caption) })),
        );
        session.onStatusChange((status) => {
          if (!startCancelled.current) update((current) => ({ ...current, status }));
        });
        session.onDurationUpdate((duration) => update((current) => ({ ...current, duration })));
        session.onCaptureLost((lost) => {
          captureWarned.current = lost;
          if (lost)
            toastWarning(CAPTURE_LOST_MESSAGE, {
              id: CAPTURE_TOAST,
              duration: TOAST_DURATION.PERSISTENT,
            });
          else toastInfo(CAPTURE_BACK_MESSAGE, { id: CAPTURE_TOAST });
        });
        session.onMicrophoneChange((name) => {
          microphoneWarned.current = name === null;
          if (name === null)
            toastWarning(MICROPHONE_GONE_MESSAGE, {
              id: MICROPHONE_TOAST,
              duration: TOAST_DURATION.PERSISTENT,
            });
          else toastInfo(microphoneNowMessage(name), { id: MICROPHONE_TOAST });
        });
        session.onError((error) => {
          console.error(`${TAG} Session error:`, error);
          if (error instanceof CaptionsUnavailableError && !captionsWarned.current) {
            captionsWarned.current = true;
            toastWarning('Live captions unavailable');
          }
          if (error instanceof AudioWriteError && !writeWarned.current) {
            writeWarned.current = true;
            toastError(error.userText);
          }
          // A recording that cannot be written stops and keeps what reached the disk.
          if (
            error instanceof AudioWriteError &&
            sessionRef.current === session &&
            session.holdsUnsavedAudio
          )
            onWriteFailureRef.current();
        });

        await session.start(inputDeviceId);
        if (startCancelled.current) {
          // Stopped while it was starting: what the first moments captured goes too.
          sessionRef.current = null;
          await session.discard();
          session.dispose();
          throw new StartCancelledError();
        }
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
        if (cause instanceof StartCancelledError) {
          console.log(`${TAG} Start stopped before it began; nothing recorded`);
          update(resetKeepingLists);
          throw cause;
        }
        console.error(`${TAG} Failed to start recording:`, cause);
        const message =
          cause instanceof AudioWriteError
            ? cause.userText
            : messageOf(cause) || 'Failed to start recording';
        // A write that failed was told already, as the session reported it.
        if (!(cause instanceof AudioWriteError && writeWarned.current)) toastError(message);
        disposeSession();
        update((current) => ({ ...current, status: 'idle' }));
        recordingAnalytics.startFailed(message);
        throw cause instanceof Error ? cause : new Error(message);
      }
    },
    [depsRef, disposeSession, onWriteFailureRef, stopRunRef, update],
  );

  // One start at a time: a second request while one is on its way (a double click, the
  // menu or the card racing a click) joins it instead of opening a second recording.
  const startRecording = useCallback(
    (inputDeviceId?: string | null): Promise<void> => {
      if (startRun.current) {
        console.warn(`${TAG} Start already in progress, joining it`);
        return startRun.current;
      }
      startCancelled.current = false;
      const run = beginRecording(inputDeviceId ?? null).finally(() => {
        if (startRun.current === run) startRun.current = null;
      });
      startRun.current = run;
      return run;
    },
    [beginRecording],
  );

  /**
   * A stop while a start is on its way ends that start with nothing recorded; resolves once
   * it has. Null when no start is under way.
   */
  const cancelStart = useCallback((): Promise<void> | null => {
    const run = startRun.current;
    if (!run) return null;
    startCancelled.current = true;
    return run.then(
      () => undefined,
      () => undefined,
    );
  }, []);

  const pauseRecording = useCallback(() => {
    const session = sessionRef.current;
    if (!session || stateRef.current.status !== 'recording') return;
    session.pause();
    recordingAnalytics.paused(stateRef.current.duration);
  }, [stateRef]);

  const resumeRecording = useCallback(() => {
    const session = sessionRef.current;
    if (!session || stateRef.current.status !== 'paused') return;
    session.resume();
    recordingAnalytics.resumed(stateRef.current.duration);
  }, [stateRef]);

  const stopForSave = useCallback(async (): Promise<StopOutcome | null> => {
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
      return { result };
    } catch (cause) {
      if (cause instanceof AudioWriteError) {
        console.error(`${TAG} Recording stopped with audio not yet written:`, cause);
        quietTimeStart.current = Date.now();
        update((current) => ({ ...current, status: 'stopped', segments: [] }));
        return { unsaved: session, error: cause };
      }
      console.error(`${TAG} Failed to stop recording:`, cause);
      toastError(messageOf(cause) || 'Failed to stop recording');
      return null;
    }
  }, [stateRef, update]);

  const stopRecording = useCallback(async (): Promise<RecordingResult | null> => {
    const cancelling = cancelStart();
    if (cancelling) {
      await cancelling;
      return null;
    }
    const outcome = await stopForSave();
    return outcome && 'result' in outcome ? outcome.result : null;
  }, [cancelStart, stopForSave]);

  const hasSession = useCallback(() => sessionRef.current !== null, []);
  /** The user who started the running recording, or null without one. */
  const owner = useCallback(() => sessionRef.current?.owner ?? null, []);

  /** True while a start is on its way. */
  const isStarting = useCallback(() => startRun.current !== null, []);

  /** Lets go of the session without ending it: its pending save owns it now. */
  const releaseSession = useCallback(() => {
    sessionRef.current = null;
  }, []);

  const discardRecording = useCallback(() => {
    if (cancelStart()) return;
    const { duration, segments } = stateRef.current;
    recordingAnalytics.discarded(duration, segments.length);
    const session = sessionRef.current;
    sessionRef.current = null;
    stopRunRef.current = null;
    if (session) void session.discard().finally(() => session.dispose());
    quietTimeStart.current = Date.now();
    update(resetKeepingLists);
  }, [cancelStart, stateRef, stopRunRef, update]);

  const getQuietTimeStart = useCallback(() => quietTimeStart.current, []);

  return {
    sessionRef,
    isRunning,
    disposeSession,
    discardStopped,
    startRecording,
    cancelStart,
    hasSession,
    isStarting,
    owner,
    pauseRecording,
    resumeRecording,
    stopRecording,
    stopForSave,
    releaseSession,
    discardRecording,
    getQuietTimeStart,
  };
}
