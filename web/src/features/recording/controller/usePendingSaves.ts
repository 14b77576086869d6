// Recordings on their way to the service: the hand-off of a stopped recording to the upload
// outbox, a retry of a save that failed, the pending list kept current from the outbox
// worker's events, and the recordings a crash left behind, each handed on once its own user is
// signed in.
import { useCallback, useEffect, useRef, type RefObject } from 'react';
import { gradientFromId } from '../../../lib/recordings/model/gradient';
import { generateRecordingId, newRecordingTitle } from '../../../lib/recordings/model/identity';
import type { PendingRecording } from '../../../lib/recordings/model/pending';
import { toastError, toastInfo } from '../../../lib/toast';
import type { AudioWriteError } from '../audio/audio-write-error';
import type { SpoolFs } from '../audio/spool-fs';
import { WAV_MIME_TYPE } from '../audio/wav';
import type { RecordingState } from '../hooks/useRecording';
import type { OutboxHandOff, RecordingOutbox } from '../recording-outbox';
import { removeSessionFolder } from '../session/recording-manifest';
import { recoverInterruptedRecordings } from '../session/recover-recordings';
import type { RecordingResult, RecordingSession } from '../session/recording-session';
import { applyWorkerEvent } from './pending-recordings';
import { recordingAnalytics } from './recording-analytics';

const TAG = '[RecordingContext]';
const UPLOAD_TAG = '[DesktopUpload][RecordingContext.stopAndUpload]';

type Update = (change: (state: RecordingState) => RecordingState) => void;

export interface PendingSaveDeps {
  outbox: RecordingOutbox;
  spool: { fs: SpoolFs; root: () => Promise<string> };
}

const messageOf = (cause: unknown) => (cause instanceof Error ? cause.message : '');

/** Waits between attempts to finish a recording whose audio could not be written. */
export const FINISH_RETRY_FIRST_MS = 2_000;
export const FINISH_RETRY_LAST_MS = 30_000;

/** A stopped recording whose file could not be made yet (a full disk). */
interface Unfinished {
  session: RecordingSession;
  userId: string;
  title: string;
  gradientData: ReturnType<typeof gradientFromId>;
  recordedAt: Date;
  onComplete?: () => void;
  delay: number;
  timer?: ReturnType<typeof setTimeout>;
}

function waitingText(error: AudioWriteError): string {
  return error.diskFull
    ? 'The disk is full. The recording is saved as soon as there is room.'
    : `${error.userText}. Trying again.`;
}

function prepend(item: PendingRecording): (state: RecordingState) => RecordingState {
  return (current) => ({ ...current, pendingRecordings: [item, ...current.pendingRecordings] });
}

function handOffRequest(
  result: RecordingResult,
  about: {
    recordingId: string;
    userId: string;
    title: string;
    gradientData: ReturnType<typeof gradientFromId>;
    recordedAt: Date;
  },
): OutboxHandOff {
  return {
    file: { path: result.mergedAudio.path, size: result.mergedAudio.size },
    mimeType: result.mergedAudio.type || WAV_MIME_TYPE,
    duration: result.duration,
    title: about.title,
    userId: about.userId,
    recordingId: about.recordingId,
    gradientData: about.gradientData,
    recordedAt: about.recordedAt.toISOString(),
    sessionId: result.sessionId,
  };
}

export function usePendingSaves(
  /** The outbox and spool of the latest render. */
  depsRef: RefObject<PendingSaveDeps>,
  update: Update,
  /** Who is signed in; recovery waits for someone. */
  uid: string | undefined,
  /** True for the recording that runs now, whose spool folder recovery leaves alone (stable). */
  isRunning: (sessionId: string) => boolean,
) {
  // Who the pending list is shown to: the signed-in user, whose recordings alone it lists.
  const listedFor = useRef(uid);
  const listFor = useCallback(
    (userId: string, change: (state: RecordingState) => RecordingState) => {
      if (userId === listedFor.current) update(change);
    },
    [update],
  );
  // Saves that failed, by recording id: their audio is still in its spool folder and a
  // retry hands it to the outbox again.
  const unsaved = useRef(new Map<string, { request: OutboxHandOff; folder: string }>());
  // Recordings whose audio is not all on disk yet, by recording id: tried again by themselves.
  const unfinished = useRef(new Map<string, Unfinished>());
  const finishRef = useRef<(recordingId: string) => Promise<boolean>>(() => Promise.resolve(false));

  const setPending = useCallback(
    (id: string, change: Partial<PendingRecording>) =>
      update((current) => ({
        ...current,
        pendingRecordings: current.pendingRecordings.map((item) =>
          item.id === id ? { ...item, ...change } : item,
        ),
      })),
    [update],
  );

  // Moves the file into the outbox with its row and upload. On failure the file is back in
  // its spool folder and the pending item offers a retry.
  const saveToOutbox = useCallback(
    async (request: OutboxHandOff, folder: string, onComplete?: () => void): Promise<boolean> => {
      const { recordingId } = request;
      const { outbox: sink, spool: files } = depsRef.current;
      try {
        console.log(`${UPLOAD_TAG} Step 1: Saving audio to disk for ${recordingId}`);
        const saved = await sink.handOff(request);
        console.log(`${UPLOAD_TAG} Step 1 done: saved to ${saved.path} (${saved.size} bytes)`);
        console.log(`${UPLOAD_TAG} Step 2 done: local recording inserted`);
        console.log(`${UPLOAD_TAG} Step 3 done: upload enqueued`);
        // The audio is in the outbox now; what the spool kept of it can go. Should this not
        // happen (a kill, a failed delete), the next start knows the folder was handed off.
        await removeSessionFolder(files.fs, folder).catch((cause: unknown) =>
          console.warn(`${TAG} Could not remove spooled audio:`, cause),
        );
        console.log(`${UPLOAD_TAG} Step 4: Triggering queue processing`);
        sink.trigger();
        setPending(recordingId, { progress: 5, status: 'uploading', retryable: false });
        onComplete?.();
        toastInfo('Recording saved - uploading in background');
        return true;
      } catch (cause) {
        console.error(`${UPLOAD_TAG} Failed to save recording:`, cause);
        const message = messageOf(cause) || 'Failed to save recording';
        toastError(`Failed to save recording: ${message}`);
        recordingAnalytics.uploadFailed(recordingId, message);
        unsaved.current.set(recordingId, { request, folder });
        setPending(recordingId, { status: 'error', error: message, retryable: true });
        return false;
      }
    },
    [depsRef, setPending],
  );

  /** Lists a stopped recording as pending (for its own user only) and hands it to the outbox. */
  const save = useCallback(
    (result: RecordingResult, userId: string, onComplete?: () => void): Promise<boolean> => {
      const recordingId = generateRecordingId();
      const gradientData = gradientFromId(recordingId);
      const recordedAt = new Date();
      const title = newRecordingTitle(recordedAt);
      listFor(
        userId,
        prepend({
          id: recordingId,
          title,
          duration: result.duration,
          createdAt: new Date(),
          status: 'uploading',
          progress: 0,
          gradientData,
        }),
      );
      recordingAnalytics.uploadStarted(recordingId, result);
      const request = handOffRequest(result, {
        recordingId,
        userId,
        title,
        gradientData,
        recordedAt,
      });
      return saveToOutbox(request, result.folder, onComplete);
    },
    [listFor, saveToOutbox],
  );

  // Makes the file of a recording whose audio could not all be written, and hands it on;
  // while that fails it tries again later, waiting longer each time.
  const finish = useCallback(
    async (recordingId: string): Promise<boolean> => {
      const entry = unfinished.current.get(recordingId);
      if (!entry) return false;
      clearTimeout(entry.timer);
      entry.timer = undefined;
      let result: RecordingResult;
      try {
        result = await entry.session.stop();
      } catch (cause) {
        if (unfinished.current.get(recordingId) !== entry) return false;
        const error = cause as AudioWriteError;
        setPending(recordingId, { status: 'error', error: waitingText(error), retryable: true });
        const delay = entry.delay;
        entry.delay = Math.min(entry.delay * 2, FINISH_RETRY_LAST_MS);
        entry.timer = setTimeout(() => void finishRef.current(recordingId), delay);
        return false;
      }
      if (unfinished.current.get(recordingId) !== entry) return false;
      unfinished.current.delete(recordingId);
      console.log(`${TAG} The audio of ${recordingId} is written now; saving it`);
      setPending(recordingId, {
        status: 'uploading',
        progress: 0,
        error: undefined,
        retryable: false,
      });
      recordingAnalytics.uploadStarted(recordingId, result);
      const request = handOffRequest(result, { ...entry, recordingId });
      const saved = await saveToOutbox(request, result.folder, entry.onComplete);
      entry.session.dispose();
      return saved;
    },
    [saveToOutbox, setPending],
  );
  useEffect(() => {
    finishRef.current = finish;
  }, [finish]);

  const saveLater = useCallback(
    (
      session: RecordingSession,
      error: AudioWriteError,
      userId: string,
      onComplete?: () => void,
    ): boolean => {
      const recordingId = generateRecordingId();
      const gradientData = gradientFromId(recordingId);
      const recordedAt = new Date();
      const title = newRecordingTitle(recordedAt);
      console.warn(`${TAG} Recording ${recordingId} waits for its audio to be written`);
      listFor(
        userId,
        prepend({
          id: recordingId,
          title,
          duration: session.duration,
          createdAt: recordedAt,
          status: 'error',
          progress: 0,
          error: waitingText(error),
          retryable: true,
          gradientData,
        }),
      );
      const entry: Unfinished = {
        session,
        userId,
        title,
        gradientData,
        recordedAt,
        onComplete,
        delay: FINISH_RETRY_FIRST_MS,
      };
      unfinished.current.set(recordingId, entry);
      entry.timer = setTimeout(() => void finish(recordingId), entry.delay);
      entry.delay *= 2;
      return false;
    },
    [finish, listFor],
  );

  const retrySave = useCallback(
    async (recordingId: string): Promise<boolean> => {
      if (unfinished.current.has(recordingId)) return finish(recordingId);
      const failed = unsaved.current.get(recordingId);
      if (!failed) return false;
      // Taken out while it runs, so a second press cannot save the same audio twice.
      unsaved.current.delete(recordingId);
      setPending(recordingId, {
        status: 'uploading',
        progress: 0,
        error: undefined,
        retryable: false,
      });
      return saveToOutbox(failed.request, failed.folder);
    },
    [finish, saveToOutbox, setPending],
  );

  const removePendingRecording = useCallback(
    (id: string) => {
      // A dismissed failed save stays in its spool folder; the next start hands it on.
      unsaved.current.delete(id);
      const waiting = unfinished.current.get(id);
      unfinished.current.delete(id);
      clearTimeout(waiting?.timer);
      waiting?.session.dispose();
      update((current) => ({
        ...current,
        pendingRecordings: current.pendingRecordings.filter((item) => item.id !== id),
      }));
    },
    [update],
  );

  useEffect(() => {
    const { outbox: sink } = depsRef.current;
    console.log(`${TAG} Starting upload queue worker`);
    sink.startWorker();
    const unsubscribe = sink.subscribe((event) => {
      console.log(`${TAG} Worker event: ${event.type} for ${event.recordingId}`, event.data);
      update((current) => {
        const pendingRecordings = applyWorkerEvent(current.pendingRecordings, event);
        return pendingRecordings === current.pendingRecordings
          ? current
          : { ...current, pendingRecordings };
      });
    });
    return () => {
      console.log(`${TAG} Stopping upload queue worker`);
      unsubscribe();
      sink.stopWorker();
    };
  }, [depsRef, update]);

  // Another user (or none) is signed in: the list showed the previous user's recordings. A
  // failed save stays in its spool folder, which recovery hands on when its user is back.
  useEffect(() => {
    if (listedFor.current === uid) return;
    listedFor.current = uid;
    unsaved.current.clear();
    update((current) =>
      current.pendingRecordings.length === 0 ? current : { ...current, pendingRecordings: [] },
    );
  }, [uid, update]);

  // Recordings a crash interrupted go to the outbox once the user who made them is signed in.
  useEffect(() => {
    if (!uid) return;
    let cancelled = false;
    void (async () => {
      const { spool: files, outbox: sink } = depsRef.current;
      try {
        const count = await recoverInterruptedRecordings(files.fs, await files.root(), {
          owner: uid,
          isActive: (sessionId) =>
            cancelled ||
            isRunning(sessionId) ||
            [...unfinished.current.values()].some((entry) => entry.session.sessionId === sessionId),
          handedOff: (sessionId) => sink.wasHandedOff(sessionId),
          keep: async (recording) => {
            const recordingId = generateRecordingId();
            const gradientData = gradientFromId(recordingId);
            const title = newRecordingTitle(new Date(recording.startTime));
            await sink.handOff({
              file: { path: recording.wav.path, size: recording.wav.size },
              mimeType: WAV_MIME_TYPE,
              duration: recording.duration,
              title,
              userId: recording.userId,
              recordingId,
              gradientData,
              recordedAt: new Date(recording.startTime).toISOString(),
              sessionId: recording.sessionId,
            });
            update(
              prepend({
                id: recordingId,
                title,
                duration: recording.duration,
                createdAt: new Date(recording.startTime),
                status: 'uploading',
                progress: 0,
                gradientData,
              }),
            );
          },
        });
        if (count > 0) {
          toastInfo(
            count === 1
              ? 'An interrupted recording was saved'
              : `${count} interrupted recordings were saved`,
          );
          sink.trigger();
        }
      } catch (cause) {
        console.error(`${TAG} Failed to recover interrupted recordings:`, cause);
      }
    })();
    return () => {
      cancelled = true;
    };
  }, [depsRef, isRunning, uid, update]);

  // Recordings still waiting for their audio are let go with the window: their spool
  // folders are handed on at the next start.
  useEffect(() => {
    const waiting = unfinished.current;
    return () => {
      for (const entry of waiting.values()) {
        clearTimeout(entry.timer);
        entry.session.dispose();
      }
      waiting.clear();
    };
  }, []);

  return { save, saveLater, retrySave, removePendingRecording };
}
