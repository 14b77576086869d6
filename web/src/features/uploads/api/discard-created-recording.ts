// DELETE /api/v1/recordings/{id} for a recording whose upload was called off after the
// service had registered it. Best effort: a failure is only logged.
import { networkRequester } from '../../../lib/api/network-requester';

export async function discardCreatedRecording(recordingId: string): Promise<void> {
  try {
    await networkRequester.delete(`/api/v1/recordings/${encodeURIComponent(recordingId)}`);
  } catch (cause) {
    console.error(
      `[UploadQueueWorker] Failed to remove cancelled recording ${recordingId}:`,
      cause,
    );
  }
}
