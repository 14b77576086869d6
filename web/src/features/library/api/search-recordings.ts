// GET /api/v1/search: the service's semantic search over the user's recordings. The
// query is taken over 250 ms after it last changed; answers stay fresh for 30 s.
import { queryOptions, useQuery } from '@tanstack/react-query';
import { useEffect, useState } from 'react';
import { networkRequester } from '../../../lib/api/network-requester';
import type { Recording } from '../../../lib/recordings/model/types';
import { recordingKeys } from '../model/query-keys';

export const SEARCH_DEBOUNCE_MS = 250;
export const SEARCH_FRESH_MS = 30_000;

export async function searchRecordings(text: string): Promise<Recording[]> {
  const { data } = await networkRequester.get<{ data?: { recordings?: Recording[] } }>(
    '/api/v1/search',
    { query: { q: text, searchType: 'hybrid_semantic', sort: 'relevance', limit: 100 } },
  );
  const recordings = data?.data?.recordings;
  return Array.isArray(recordings) ? recordings : [];
}

export const searchOptions = (userId: string | undefined, text: string, enabled: boolean) =>
  queryOptions({
    queryKey: recordingKeys.search(userId ?? 'anon', text),
    queryFn: () => searchRecordings(text),
    enabled: enabled && Boolean(userId) && text !== '',
    staleTime: SEARCH_FRESH_MS,
  });

export function useMeetingSearch({
  userId,
  query,
  enabled = true,
}: {
  userId: string | undefined;
  query: string;
  enabled?: boolean;
}) {
  const trimmed = query.trim();
  const [text, setText] = useState(trimmed);
  useEffect(() => {
    const timer = setTimeout(() => setText(trimmed), SEARCH_DEBOUNCE_MS);
    return () => clearTimeout(timer);
  }, [trimmed]);

  const options = searchOptions(userId, text, enabled);
  const search = useQuery(options);
  const runs = options.enabled === true;
  return {
    recordings: runs ? (search.data ?? []) : [],
    isLoading: trimmed !== '' && (trimmed !== text || search.isFetching),
    hasFetched: search.data !== undefined,
    error: search.error ? search.error.message : null,
  };
}
