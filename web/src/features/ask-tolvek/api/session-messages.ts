// GET /api/v1/global-chat/session/{id}/messages: the conversation, oldest first.
import { networkRequester } from '../../../lib/api/network-requester';
import { isObject, normalizeMessages } from '../../../lib/chat/normalize';
import type { AskMessage } from '../../../lib/chat/types';

export const MESSAGES_LIMIT = 200;

export async function sessionMessages(sessionId: string): Promise<AskMessage[]> {
  const { data } = await networkRequester.get<unknown>(
    `/api/v1/global-chat/session/${encodeURIComponent(sessionId)}/messages`,
    { query: { limit: MESSAGES_LIMIT } },
  );
  const body = isObject(data) && isObject(data['data']) ? data['data'] : {};
  return normalizeMessages(body['messages'], sessionId);
}
