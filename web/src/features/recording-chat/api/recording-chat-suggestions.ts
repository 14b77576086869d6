// GET /api/v1/chat/suggestions/{recordingId}: questions the service proposes for a recording.
import { queryOptions, useQuery } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import { isObject } from '../../../lib/chat/normalize';

export async function fetchRecordingChatSuggestions(recordingId: string): Promise<string[]> {
  const { data } = await networkRequester.get<unknown>(
    `/api/v1/chat/suggestions/${encodeURIComponent(recordingId)}`,
  );
  const body = isObject(data) && isObject(data['data']) ? data['data'] : {};
  const list = body['suggestions'];
  return Array.isArray(list) ? list.filter((item): item is string => typeof item === 'string') : [];
}

export const recordingChatSuggestionsQueryOptions = (recordingId: string) =>
  queryOptions({
    queryKey: ['recording-chat', 'suggestions', recordingId],
    queryFn: async () => {
      try {
        return await fetchRecordingChatSuggestions(recordingId);
      } catch (cause) {
        console.error('Failed to load recording chat suggestions:', cause);
        return [];
      }
    },
    staleTime: 300_000,
  });

/** The service's suggestions; none while `enabled` is false (a shared page, a parent's chat). */
export function useRecordingChatSuggestions(recordingId: string | undefined, enabled: boolean) {
  return useQuery({
    ...recordingChatSuggestionsQueryOptions(recordingId ?? ''),
    enabled: enabled && Boolean(recordingId),
  });
}
