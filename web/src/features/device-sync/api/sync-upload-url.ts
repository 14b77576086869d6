// POST /api/v1/sync/upload: a signed storage address for one device file, and the
// recording the service made for it. A step of a sync, so it has no query options or hook.
import { networkRequester } from '../../../lib/api/network-requester';

export interface SyncUploadRequest {
  deviceId: string;
  token: string;
  fileName: string;
  fileSize: number;
  contentType: string;
  /** ISO 8601. */
  timestamp: string;
}

export interface SyncUploadTarget {
  uploadUrl: string;
  recordingId: string;
  s3Key: string;
}

export async function getSyncUploadUrl(request: SyncUploadRequest): Promise<SyncUploadTarget> {
  const { data } = await networkRequester.post<Partial<SyncUploadTarget> | null>(
    '/api/v1/sync/upload',
    { body: request },
  );
  if (!data?.uploadUrl || !data.recordingId) throw new Error('No upload address for the file.');
  return { uploadUrl: data.uploadUrl, recordingId: data.recordingId, s3Key: data.s3Key ?? '' };
}
