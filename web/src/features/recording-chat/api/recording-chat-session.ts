// GET /api/v1/chat/session/{recordingId}: the signed-in user's chat about one recording.
import { queryOptions, useQuery } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import { isObject } from '../../../lib/chat/normalize';
import { normalizeRecordingChatSession, type RecordingChatSession } from '../model/types';

export async function fetchRecordingChatSession(
  recordingId: string,
): Promise<RecordingChatSession> {
  const { data } = await networkRequester.get<unknown>(
    `/api/v1/chat/session/${encodeURIComponent(recordingId)}`,
  );
  const body = isObject(data) && isObject(data['data']) ? data['data'] : {};
  const session = normalizeRecordingChatSession(body['session']);
  if (!session) throw new Error('Invalid session response from server');
  return session;
}

export const recordingChatSessionQueryOptions = (recordingId: string) =>
  queryOptions({
    queryKey: ['recording-chat', 'session', recordingId],
    queryFn: () => fetchRecordingChatSession(recordingId),
    staleTime: 0,
    retry: false,
  });

export function useRecordingChatSession(recordingId: string | undefined) {
  return useQuery({
    ...recordingChatSessionQueryOptions(recordingId ?? ''),
    enabled: Boolean(recordingId),
  });
}
