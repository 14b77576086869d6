// How a finished or imported recording enters the outbox: audio file, row, operation,
// then a wake-up of the worker. A failed step ends the hand-off with its error; what was
// already written stays (the producer reports the failure).
import { gradientFromId, type GradientData } from '../../../lib/recordings/model/gradient';
import { generateRecordingId } from '../../../lib/recordings/model/identity';
import { triggerProcessing } from '../worker/upload-worker';
import { copyRecordingAudio, saveRecordingAudio } from './audio-store';
import { insertLocalRecording } from './local-recordings';
import { enqueueUpload } from './upload-queue';

export interface HandOff {
  /** The audio itself, or a file on disk (picked or dropped) that is copied. */
  audio: Blob | Uint8Array | { path: string };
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

  const { audio } = recording;
  const { path, size } =
    audio instanceof Blob || audio instanceof Uint8Array
      ? await saveRecordingAudio(recordingId, audio, mimeType)
      : await copyRecordingAudio(recordingId, audio.path, mimeType);
  await insertLocalRecording({
    id: recordingId,
    title: recording.title,
    createdAt: now,
    recordingAt: now,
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
  });
  await enqueueUpload(generateRecordingId(), {
    userId: recording.userId,
    recordingId,
    localAudioPath: path,
    mimeType,
    size,
    duration: recording.duration,
    title: recording.title,
    gradientData,
  });
  if (recording.trigger ?? true) void triggerProcessing();
  return { recordingId, path, size, gradientData };
}
