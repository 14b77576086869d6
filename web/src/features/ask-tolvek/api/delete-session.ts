// DELETE /api/v1/global-chat/session/{id}.
import { networkRequester } from '../../../lib/api/network-requester';

export async function deleteSession(sessionId: string): Promise<void> {
  await networkRequester.delete(`/api/v1/global-chat/session/${encodeURIComponent(sessionId)}`);
}
