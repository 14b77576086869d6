// DELETE /api/v1/recycle-bin/{id}: deletes one item for good.
import { networkRequester } from '../../../lib/api/network-requester';

export async function deleteBinItem(itemId: string): Promise<void> {
  await networkRequester.delete(`/api/v1/recycle-bin/${encodeURIComponent(itemId)}`);
}
