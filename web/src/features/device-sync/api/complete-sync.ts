// POST /api/v1/sync/complete: closes a sync session with what was sent and what failed.
// A step of a sync, so it has no query options or hook.
import { networkRequester } from '../../../lib/api/network-requester';
import type { FailedDeviceFile } from '../model/types';

export interface UploadedDeviceFile {
  devicePath: string;
  recordingId: string;
  s3Key: string;
}

export interface CompleteSyncRequest {
  deviceId: string;
  token: string;
  uploadedFiles: UploadedDeviceFile[];
  failedFiles: FailedDeviceFile[];
}

/** Resolves once the service has taken the session's files; rejects otherwise. */
export async function completeSync(request: CompleteSyncRequest): Promise<void> {
  const { data } = await networkRequester.post<{ success?: unknown } | null>(
    '/api/v1/sync/complete',
    { body: request },
  );
  if (data?.success === false) throw new Error('The service did not confirm the synced files.');
}
