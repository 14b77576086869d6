// POST /api/v1/recycle-bin/bulk-restore and /bulk-delete: several items at once.
import { networkRequester } from '../../../lib/api/network-requester';

export async function bulkRestore(ids: string[]): Promise<unknown> {
  const { data } = await networkRequester.post('/api/v1/recycle-bin/bulk-restore', {
    body: { ids },
  });
  return data;
}

export async function bulkDelete(ids: string[]): Promise<unknown> {
  const { data } = await networkRequester.post('/api/v1/recycle-bin/bulk-delete', {
    body: { ids },
  });
  return data;
}
