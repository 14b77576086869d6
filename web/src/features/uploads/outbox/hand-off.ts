// How a finished or imported recording enters the outbox: audio file, then its row and
// operation together, then a wake-up of the worker. A failed step ends the hand-off with
// its error and the audio is kept: bytes stay in the outbox folder, and a file that was
// moved in goes back where it came from, so its producer can hand it off again. The file's
// path is noted before it is placed and forgotten with the row, so that a file whose row
// never came (a kill in between) is removed at the next start.
import { gradientFromId, type GradientData } from '../../../lib/recordings/model/gradient';
import { generateRecordingId } from '../../../lib/recordings/model/identity';
import { triggerProcessing } from '../worker/upload-worker';
import {
  copyRecordingAudio,
  moveRecordingAudio,
  recordingAudioPath,
  saveRecordingAudio,
} from './audio-store';
import { rename } from '../../../platform/desktop/fs';
import { insertRecordingWithUpload } from './outbox-entry';
import {
  forgetUncommittedAudio,
  noteUncommittedAudio,
  removeUncommittedAudio,
} from './uncommitted-audio';

/** A finished file elsewhere in the app's data folder, moved (not copied) into the outbox. */
export interface AudioFile {
  path: string;
  size: number;
}

/** A file of the user's (picked or dropped), copied into the outbox and left where it is. */
export interface UserFile {
  copyFrom: string;
}

export interface HandOff {
  audio: Blob | Uint8Array | AudioFile | UserFile;
  /** The audio's type; "audio/wav" when empty. */
  mimeType?: string;
  /** Milliseconds. */
  duration: number;
  title: string;
  /** The signed-in user, who owns the upload. */
  userId: string;
  /** Given when the producer already shows the recording under this id. */
  recordingId?: string;
  gradientData?: GradientData;
  /** When the recording was made, ISO 8601; now when not given. */
  recordedAt?: string;
  /** The live recording's spool folder the audio comes from: known as handed off once committed. */
  sessionId?: string;
  /** False when more files follow and the last one wakes the worker. */
  trigger?: boolean;
}

export interface HandedOff {
  recordingId: string;
  path: string;
  size: number;
  gradientData: GradientData;
}

export async function handOffRecording(recording: HandOff): Promise<HandedOff> {
  const recordingId = recording.recordingId ?? generateRecordingId();
  const gradientData = recording.gradientData ?? gradientFromId(recordingId);
  const mimeType = recording.mimeType || 'audio/wav';
  const now = new Date().toISOString();

  // What an earlier start left half-way goes first; no hand-off runs meanwhile.
  await removeUncommittedAudio();
  const audio = recording.audio;
  const moved = 'path' in audio;
  await noteUncommittedAudio(await recordingAudioPath(recordingId, mimeType));
  const { path, size } = moved
    ? await moveRecordingAudio(recordingId, audio, mimeType)
    : 'copyFrom' in audio
      ? await copyRecordingAudio(recordingId, audio.copyFrom, mimeType)
      : await saveRecordingAudio(recordingId, audio, mimeType);
  const payload = {
    userId: recording.userId,
    recordingId,
    localAudioPath: path,
    mimeType,
    size,
    duration: recording.duration,
    title: recording.title,
    gradientData,
  };
  try {
    await insertRecordingWithUpload(
      {
        id: recordingId,
        title: recording.title,
        createdAt: now,
        recordingAt: recording.recordedAt ?? now,
        duration: recording.duration,
        size,
        gradientData,
        localAudioPath: path,
        mimeType,
        uploadStatus: 'queued',
        uploadProgress: 0,
        lastError: null,
        retryCount: 0,
        lastAttempt: null,
        userId: recording.userId,
      },
      generateRecordingId(),
      payload,
      recording.sessionId,
    );
  } catch (cause) {
    if (moved) {
      await rename(path, audio.path).then(
        () => forgetUncommittedAudio(path).catch(() => undefined),
        (undo: unknown) =>
          console.error(`[AudioStore] Could not move ${path} back to ${audio.path}:`, undo),
      );
    }
    throw cause;
  }
  if (recording.trigger ?? true) void triggerProcessing();
  return { recordingId, path, size, gradientData };
}
