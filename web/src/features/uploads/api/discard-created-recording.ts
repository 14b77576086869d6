// DELETE /api/v1/recordings/{id} for a recording whose upload was called off or given up
// after the service may have registered it. Best effort: a failure is only logged.
import { networkRequester } from '../../../lib/api/network-requester';

export async function discardCreatedRecording(recordingId: string, asUser?: string): Promise<void> {
  try {
    await networkRequester.delete(`/api/v1/recordings/${encodeURIComponent(recordingId)}`, {
      asUser,
    });
  } catch (cause) {
    console.error(`[UploadQueueWorker] Failed to remove unsent recording ${recordingId}:`, cause);
  }
}
