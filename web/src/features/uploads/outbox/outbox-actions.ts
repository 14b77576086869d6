// What the user can do with a recording still in the outbox: send it again after a
// failure, or drop it with everything it left on this machine.
import { deleteRecordingAudio } from './audio-store';
import {
  deleteLocalRecording,
  getLocalRecording,
  updateLocalRecordingStatus,
} from './local-recordings';
import {
  enqueueUpload,
  getLatestOperationForRecording,
  removeOperationsForRecording,
  resetOperationForRetry,
} from './upload-queue';
import { generateRecordingId } from '../../../lib/recordings/model/identity';
import { cancelUpload, triggerProcessing } from '../worker/upload-worker';
import { discardCreatedRecording } from '../api/discard-created-recording';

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
  // Shown as on its way again at once, not as failed until the worker picks it up.
  await updateLocalRecordingStatus(recordingId, 'queued', { progress: 0 });
  void triggerProcessing();
}

/**
 * Removes the recording from the outbox: a running upload is called off first, then its
 * operations and row go, and last its audio file, when no upload can start any more. A
 * failed upload may have registered the recording on the service before storage refused
 * its audio: `failed` removes that copy too, so no recording without audio stays behind.
 */
export async function discardOutboxRecording(
  recordingId: string,
  localAudioPath?: string,
  failed = false,
): Promise<void> {
  await cancelUpload(recordingId);
  if (failed) await discardCreatedRecording(recordingId);
  await removeOperationsForRecording(recordingId);
  await deleteLocalRecording(recordingId);
  if (!localAudioPath) return;
  try {
    await deleteRecordingAudio(localAudioPath);
  } catch (cause) {
    console.warn('[PendingRecordingsList] Audio file may already be deleted:', cause);
  }
}
