// The personal list from the service, page by page, with the local copy of the list shown
// until the first page arrives. The outbox's local-only items join it where the list is
// composed with the uploads.
import { useInfiniteQuery, useQueryClient } from '@tanstack/react-query';
import { useCallback, useEffect, useMemo, useState } from 'react';
import { useFailureText } from '../../../lib/api/use-failure-text';
import { takeCachedList } from '../../../lib/recordings/cache/early-list-read';
import { clearBrowserCache } from '../../../lib/recordings/cache/recordings-cache';
import type { Recording, Tag } from '../../../lib/recordings/model/types';
import { recordingsInfiniteOptions, type RecordingsPage } from '../api/recordings-page';
import { mergeRecordings } from '../model/merge-recordings';
import { recordingKeys } from '../model/query-keys';
import { removeCachedRecording, updateCachedRecording } from './recordings-cache-edits';

const NO_RECORDINGS: Recording[] = [];

export function useServerRecordings(
  userId: string | undefined,
  { enableRemote = true, localOnly = [] }: { enableRemote?: boolean; localOnly?: Recording[] } = {},
) {
  const queryClient = useQueryClient();
  // The local copy stands for the user it was read for; another user who signs in while
  // the page stays up sees none of it.
  const [kept, setKept] = useState<{ uid: string; rows: Recording[] } | null>(null);
  const fallback = useMemo(
    () => (kept && kept.uid === userId ? kept.rows : NO_RECORDINGS),
    [kept, userId],
  );
  const [cacheRead, setCacheRead] = useState(false);

  useEffect(() => {
    if (!userId) return;
    let live = true;
    takeCachedList(userId)
      .then((rows) => {
        if (live && rows.length > 0) setKept({ uid: userId, rows });
      })
      .catch((cause: unknown) =>
        console.error('[useRecordingsQuery] Failed to read cached recordings:', cause),
      )
      .finally(() => {
        if (live) setCacheRead(true);
      });
    return () => {
      live = false;
    };
  }, [userId]);

  const onFirstPage = useCallback(
    (page: RecordingsPage) => {
      if (userId) setKept({ uid: userId, rows: page.data });
    },
    [userId],
  );
  const query = useInfiniteQuery(
    recordingsInfiniteOptions(Boolean(userId) && enableRemote, onFirstPage),
  );

  const pages = query.data?.pages;
  const error = useFailureText(query);
  const recordings = useMemo(
    () =>
      mergeRecordings([...localOnly, ...(pages ? pages.flatMap((page) => page.data) : fallback)]),
    [localOnly, pages, fallback],
  );

  const { hasNextPage, isFetchingNextPage, fetchNextPage, refetch } = query;
  const loadMore = useCallback(() => {
    if (hasNextPage && !isFetchingNextPage) void fetchNextPage();
  }, [hasNextPage, isFetchingNextPage, fetchNextPage]);

  const removeRecording = useCallback(
    (id: string) => {
      removeCachedRecording(queryClient, id);
      setKept(
        (list) => list && { ...list, rows: list.rows.filter((recording) => recording.id !== id) },
      );
    },
    [queryClient],
  );

  return {
    recordings,
    // Nothing to show yet: the service has not answered, or the local copy is still being read.
    isLoading: (query.isLoading || !cacheRead) && recordings.length === 0,
    isFetching: query.isFetching,
    isLoadingMore: isFetchingNextPage,
    hasMore: hasNextPage,
    error,
    loadMore,
    refresh: useCallback(() => refetch(), [refetch]),
    clearCache: useCallback(async () => {
      try {
        await clearBrowserCache();
      } catch (cause) {
        console.error('[useRecordingsQuery] Failed to clear the local cache:', cause);
      }
      setKept(null);
      queryClient.removeQueries({ queryKey: recordingKeys.all });
    }, [queryClient]),
    removeRecording,
    updateRecordingTitle: useCallback(
      (id: string, title: string) => updateCachedRecording(queryClient, id, { title }),
      [queryClient],
    ),
    updateRecordingTags: useCallback(
      (id: string, tags: Tag[]) => updateCachedRecording(queryClient, id, { tags }),
      [queryClient],
    ),
  };
}
