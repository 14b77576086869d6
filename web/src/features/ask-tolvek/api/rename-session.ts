// POST /api/v1/global-chat/session/{id}/rename.
import { networkRequester } from '../../../lib/api/network-requester';

export async function renameSession(sessionId: string, title: string): Promise<void> {
  await networkRequester.post(
    `/api/v1/global-chat/session/${encodeURIComponent(sessionId)}/rename`,
    {
      body: { title },
    },
  );
}
