// POST /api/v1/recycle-bin/recordings/{id}/restore: puts a deleted recording back.
import { networkRequester } from '../../../lib/api/network-requester';

export async function restoreRecordingById(recordingId: string): Promise<unknown> {
  const { data } = await networkRequester.post(
    `/api/v1/recycle-bin/recordings/${encodeURIComponent(recordingId)}/restore`,
  );
  return data;
}
