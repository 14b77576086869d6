// The one owner of a live recording in the main window (desktop only): at most one
// session, its status, length and captions mirrored into state, the recording flag
// reported to the host, the hand-off of a stopped recording to the upload outbox, and the
// list of recordings on their way. Audio left behind by a crash is handed on at start.
import { useCallback, useEffect, useRef, useState, type ReactNode } from 'react';
import { useAuth } from '../../../lib/auth/useAuth';
import { hostSpoolFs, spoolRoot } from '../audio/host-spool-fs';
import type { SpoolFs } from '../audio/spool-fs';
import { INITIAL_RECORDING_STATE } from '../controller/initial-state';
import { useHostRecordingFlags } from '../controller/useHostRecordingFlags';
import { useInputDevices } from '../controller/useInputDevices';
import { useOverlayWindow } from '../controller/useOverlayWindow';
import { usePendingSaves } from '../controller/usePendingSaves';
import { useRecordingSession } from '../controller/useRecordingSession';
import { useStopAndUpload } from '../controller/useStopAndUpload';
import {
  RecordingContext,
  type RecordingContextValue,
  type RecordingState,
} from '../hooks/useRecording';
import type { RecordingOutbox } from '../recording-outbox';
import type { SocketFactory } from '../transcription/speech-socket';

const TAG = '[RecordingContext]';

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
  const stopRunRef = useRef<Promise<boolean> | null>(null);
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
  const onWriteFailureRef = useRef<() => void>(() => undefined);
  const session = useRecordingSession(latest, stateRef, update, stopRunRef, onWriteFailureRef);
  const { isRunning, disposeSession } = session;
  const pending = usePendingSaves(latest, update, user?.uid, isRunning);
  const overlay = useOverlayWindow(stateRef, update);
  const stopAndUpload = useStopAndUpload(stateRef, update, stopRunRef, {
    dismissOverlay: overlay.dismissOverlay,
    stopForSave: session.stopForSave,
    save: pending.save,
    owner: session.owner,
    saveLater: pending.saveLater,
    disposeSession,
    discardStopped: session.discardStopped,
    cancelStart: session.cancelStart,
    releaseSession: session.releaseSession,
    hasSession: session.hasSession,
  });
  // Audio that cannot be written ends the recording: what reached the disk is saved, and
  // what is still in memory follows once the disk takes it.
  useEffect(() => {
    onWriteFailureRef.current = () => void stopAndUpload();
  });

  // A recording belongs to the user who started it: when that user's session ends (Log Out,
  // the service ending it, another account signing in) it is stopped and saved for them,
  // and waits in the outbox for them if it cannot be sent before they are gone.
  const { hasSession, isStarting } = session;
  const signedInAs = useRef(user?.uid);
  useEffect(() => {
    if (signedInAs.current === user?.uid) return;
    signedInAs.current = user?.uid;
    if (!hasSession() && !isStarting()) return;
    console.log(`${TAG} The signed-in user changed: saving the recording for its own user`);
    void stopAndUpload();
  }, [hasSession, isStarting, stopAndUpload, user?.uid]);
  useHostRecordingFlags(state.status, meetingReady, stopRunRef);

  const markAsAutoStarted = useCallback(
    () => update((current) => ({ ...current, wasAutoStarted: true })),
    [update],
  );

  // The session ends with the window; its spooled audio stays for the next start.
  useEffect(() => disposeSession, [disposeSession]);

  // Every operation keeps its identity across renders; the value changes with the state.
  const value: RecordingContextValue = {
    ...state,
    startRecording: session.startRecording,
    pauseRecording: session.pauseRecording,
    resumeRecording: session.resumeRecording,
    stopRecording: session.stopRecording,
    discardRecording: session.discardRecording,
    stopAndUpload,
    retrySave: pending.retrySave,
    removePendingRecording: pending.removePendingRecording,
    openOverlay: overlay.openOverlay,
    closeOverlay: overlay.closeOverlay,
    markAsAutoStarted,
    getQuietTimeStart: session.getQuietTimeStart,
    ...devices,
  };

  return <RecordingContext.Provider value={value}>{children}</RecordingContext.Provider>;
}
