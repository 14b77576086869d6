// POST /api/v1/storage/{id}: a signed storage address the audio may be PUT to. A step of an
// upload (the worker's or the browser's), not a call a screen makes, so it has no query
// options or hook.
import { networkRequester } from '../../../lib/api/network-requester';

export interface PresignedUpload {
  signedUrl: string;
  fileName: string;
  /** Seconds. */
  expiresIn: number;
}

export async function getPresignedUploadUrl(
  recordingId: string,
  fileName: string,
  contentType: string,
  asUser?: string,
): Promise<PresignedUpload> {
  const response = await networkRequester.post<{ data?: PresignedUpload }>(
    `/api/v1/storage/${encodeURIComponent(recordingId)}`,
    { body: { operation: 'upload', fileName, contentType }, asUser },
  );
  const presigned = response.data?.data;
  if (!presigned) throw new Error('Failed to get presigned upload URL');
  return presigned;
}
