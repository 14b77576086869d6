// DELETE /api/v1/recycle-bin: deletes everything in the bin; answers how many went.
import { networkRequester } from '../../../lib/api/network-requester';

export async function emptyRecycleBin(): Promise<number> {
  const { data } = await networkRequester.delete<{ deleted_count?: number }>('/api/v1/recycle-bin');
  return data?.deleted_count ?? 0;
}
