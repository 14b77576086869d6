// Stop and save, once at a time: the running recording is stopped, its file handed to the
// pending saves for the user who started it (whoever is signed in now), and the session
// ended. A second request while one runs joins it; a stop while a start is on its way ends
// that start with nothing recorded.
import { useCallback, type RefObject } from 'react';
import { setRecordingBusy } from '../../../lib/recording-activity';
import type { RecordingState } from '../hooks/useRecording';
import type { AudioWriteError } from '../audio/audio-write-error';
import { toastInfo } from '../../../lib/toast';
import type { RecordingResult, RecordingSession } from '../session/recording-session';
import { holdsAudio } from '../session/recording-result';
import { resetKeepingLists } from './initial-state';
import type { StopOutcome } from './useRecordingSession';

const UPLOAD_TAG = '[DesktopUpload][RecordingContext.stopAndUpload]';
const NOTHING_RECORDED = 'Nothing was recorded, so there is nothing to save.';

type Update = (change: (state: RecordingState) => RecordingState) => void;

export interface StopAndUploadSteps {
  dismissOverlay: () => Promise<void>;
  stopForSave: () => Promise<StopOutcome | null>;
  save: (result: RecordingResult, userId: string, onComplete?: () => void) => Promise<boolean>;
  /** The user who started the running recording, or null without one. */
  owner: () => string | null;
  /** Lists a recording whose audio could not all be written yet; it is saved once it can be. */
  saveLater: (
    session: RecordingSession,
    error: AudioWriteError,
    userId: string,
    onComplete?: () => void,
  ) => boolean;
  disposeSession: () => void;
  /** Ends a stopped session and removes what it spooled. */
  discardStopped: () => Promise<void>;
  /** Ends a start under way with nothing recorded; null when none is. */
  cancelStart: () => Promise<void> | null;
  releaseSession: () => void;
  hasSession: () => boolean;
}

export function useStopAndUpload(
  stateRef: RefObject<RecordingState>,
  update: Update,
  /** The run under way; shared with the session, which refuses a start meanwhile. */
  stopRunRef: RefObject<Promise<boolean> | null>,
  {
    dismissOverlay,
    stopForSave,
    save,
    owner,
    saveLater,
    disposeSession,
    discardStopped,
    cancelStart,
    releaseSession,
    hasSession,
  }: StopAndUploadSteps,
) {
  const handOff = useCallback(
    async (onComplete?: () => void): Promise<boolean> => {
      await dismissOverlay();
      const userId = owner();
      console.log(`${UPLOAD_TAG} Stopping recording...`);
      const outcome = await stopForSave();
      // A session always has its user (a start needs one), so no result means no session.
      if (!outcome || !userId) {
        console.error(`${UPLOAD_TAG} No recording result to upload`);
        return false;
      }
      if ('unsaved' in outcome) {
        update(resetKeepingLists);
        releaseSession();
        return saveLater(outcome.unsaved, outcome.error, userId, onComplete);
      }
      const { result } = outcome;
      console.log(`${UPLOAD_TAG} Recording stopped`, {
        duration: result.duration,
        size: result.mergedAudio.size,
        type: result.mergedAudio.type,
        audioSaveMode: result.audioSaveMode,
        suppressedEchoSegments: result.suppressedEchoSegments,
      });

      update(resetKeepingLists);
      // A stop (or a quit) a moment after the start, before any audio came: an empty
      // recording would only be a file of nothing on the service.
      if (!holdsAudio(result)) {
        console.warn(`${UPLOAD_TAG} Nothing was recorded; nothing is saved`);
        await discardStopped();
        toastInfo(NOTHING_RECORDED);
        return false;
      }
      const saved = await save(result, userId, onComplete);
      // Either way the session is done: its audio is in the outbox, or in its spool
      // folder for a retry.
      disposeSession();
      return saved;
    },
    [
      disposeSession,
      discardStopped,
      dismissOverlay,
      owner,
      releaseSession,
      save,
      saveLater,
      stopForSave,
      update,
    ],
  );

  return useCallback(
    (onComplete?: () => void): Promise<boolean> => {
      console.log(`${UPLOAD_TAG} Called`, { userId: owner(), hasSession: hasSession() });
      // A stop while the recording is still starting means it should not record at all.
      const cancelling = cancelStart();
      if (cancelling) return cancelling.then(() => false);
      if (stopRunRef.current) {
        console.warn(`${UPLOAD_TAG} Already in progress, skipping`);
        return stopRunRef.current;
      }
      const run = handOff(onComplete).finally(() => {
        if (stopRunRef.current === run) stopRunRef.current = null;
        setRecordingBusy(['recording', 'paused'].includes(stateRef.current.status));
      });
      stopRunRef.current = run;
      setRecordingBusy(true);
      return run;
    },
    [cancelStart, handOff, hasSession, owner, stateRef, stopRunRef],
  );
}
