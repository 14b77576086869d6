// GET /api/v1/global-chat/sessions: one page of the user's conversations.
import { networkRequester } from '../../../lib/api/network-requester';
import { isObject, normalizeSessions } from '../../../lib/chat/normalize';
import type { AskSession } from '../../../lib/chat/types';

export const SESSIONS_PAGE_SIZE = 50;

export interface SessionPage {
  sessions: AskSession[];
  total: number;
  hasMore: boolean;
  nextOffset: number;
}

export async function listSessions(limit = SESSIONS_PAGE_SIZE, offset = 0): Promise<SessionPage> {
  const { data } = await networkRequester.get<unknown>('/api/v1/global-chat/sessions', {
    query: { limit, offset },
  });
  const body = isObject(data) && isObject(data['data']) ? data['data'] : {};
  const sessions = normalizeSessions(body['sessions']);
  const pagination = isObject(body['pagination']) ? body['pagination'] : {};
  return {
    sessions,
    total: typeof pagination['total'] === 'number' ? pagination['total'] : sessions.length,
    hasMore: pagination['hasMore'] === true,
    nextOffset: offset + sessions.length,
  };
}
