// The recordings a voice speaks in, from the library list already in memory, else from
// the list kept on this machine; newest first.
import { useQuery, useQueryClient, type InfiniteData } from '@tanstack/react-query';
import { getCachedRecordings } from '../../../lib/recordings/cache/recordings-cache';
import type { Recording } from '../../../lib/recordings/model/types';
import { recordingListKey } from '../../../lib/recordings/query-keys';

const when = (recording: Recording) =>
  Date.parse(recording.recordingAt ?? recording.createdAt ?? '') || 0;

export function useSpeakerRecordings(recordingIds: string[] | null) {
  const queryClient = useQueryClient();
  return useQuery({
    queryKey: ['speakers', 'recordings', recordingIds],
    enabled: recordingIds !== null,
    staleTime: 0,
    gcTime: 0,
    queryFn: async (): Promise<Recording[]> => {
      const pages = queryClient
        .getQueriesData<InfiniteData<{ data: Recording[] }>>({ queryKey: recordingListKey })
        .flatMap(([, data]) => data?.pages ?? [])
        .flatMap((page) => page.data);
      const all = pages.length > 0 ? pages : await getCachedRecordings();
      const wanted = new Set(recordingIds);
      const found = new Map(all.filter((r) => wanted.has(r.id)).map((r) => [r.id, r]));
      return [...found.values()].sort((a, b) => when(b) - when(a));
    },
  });
}
