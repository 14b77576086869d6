// What the user can do with a recording still in the outbox: send it again after a
// failure, or drop it with everything it left on this machine.
import { deleteRecordingAudio } from './audio-store';
import { deleteLocalRecording, getLocalRecording } from './local-recordings';
import {
  enqueueUpload,
  getLatestOperationForRecording,
  removeOperationsForRecording,
  resetOperationForRetry,
} from './upload-queue';
import { generateRecordingId } from '../../../lib/recordings/model/identity';
import { cancelUpload, triggerProcessing } from '../worker/upload-worker';

/** Makes the recording's newest operation due now (or queues a new one from its row) and wakes the worker. */
export async function retryOutboxUpload(recordingId: string): Promise<void> {
  const operation = await getLatestOperationForRecording(recordingId);
  if (operation) {
    await resetOperationForRetry(operation.id);
  } else {
    const row = await getLocalRecording(recordingId);
    if (!row?.userId) throw new Error(`Nothing left to send for ${recordingId}`);
    await enqueueUpload(generateRecordingId(), {
      userId: row.userId,
      recordingId,
      localAudioPath: row.localAudioPath,
      mimeType: row.mimeType,
      size: row.size,
      duration: row.duration,
      title: row.title,
      gradientData: row.gradientData,
    });
  }
  void triggerProcessing();
}

/**
 * Removes the recording from the outbox: a running upload is called off first, then its
 * operations and row go, and last its audio file, when no upload can start any more.
 */
export async function discardOutboxRecording(
  recordingId: string,
  localAudioPath?: string,
): Promise<void> {
  await cancelUpload(recordingId);
  await removeOperationsForRecording(recordingId);
  await deleteLocalRecording(recordingId);
  if (!localAudioPath) return;
  try {
    await deleteRecordingAudio(localAudioPath);
  } catch (cause) {
    console.warn('[PendingRecordingsList] Audio file may already be deleted:', cause);
  }
}
