// POST /api/v1/storage/{id} with operation "download": a signed address of the audio.
import { networkRequester } from '../../../lib/api/network-requester';

export async function fetchDownloadUrl(
  recordingId: string,
  fileName: string,
): Promise<string | undefined> {
  const { data } = await networkRequester.post<{ data?: { signedUrl?: string } }>(
    `/api/v1/storage/${encodeURIComponent(recordingId)}`,
    { body: { operation: 'download', fileName } },
  );
  return data?.data?.signedUrl || undefined;
}
