// GET /api/v1/chat/session/{sessionId}/messages: a recording chat's messages as sent.
import { queryOptions, useQuery } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import { isObject } from '../../../lib/chat/normalize';
import { normalizeRecordingChatMessages, type RecordingChatMessage } from '../model/types';

export async function fetchRecordingChatMessages(
  sessionId: string,
): Promise<RecordingChatMessage[]> {
  const { data } = await networkRequester.get<unknown>(
    `/api/v1/chat/session/${encodeURIComponent(sessionId)}/messages`,
  );
  const body = isObject(data) && isObject(data['data']) ? data['data'] : {};
  return normalizeRecordingChatMessages(body['messages']);
}

export const recordingChatMessagesQueryOptions = (sessionId: string) =>
  queryOptions({
    queryKey: ['recording-chat', 'messages', sessionId],
    queryFn: () => fetchRecordingChatMessages(sessionId),
    staleTime: 0,
    retry: false,
  });

export function useRecordingChatMessages(sessionId: string | undefined) {
  return useQuery({
    ...recordingChatMessagesQueryOptions(sessionId ?? ''),
    enabled: Boolean(sessionId),
  });
}
