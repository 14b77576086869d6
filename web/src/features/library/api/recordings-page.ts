// GET /api/v1/recordings: one page (250 items) of the personal list. The first page
// replaces the local copy of the list; later pages are added to it.
import { infiniteQueryOptions } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import {
  replaceCachedRecordings,
  upsertCachedRecordings,
} from '../../../lib/recordings/cache/recordings-cache';
import type { Recording } from '../../../lib/recordings/model/types';
import { currentSession, isCurrentSession } from '../../../lib/session/session-writes';
import { recordingKeys } from '../model/query-keys';

export const PAGE_SIZE = 250;

export interface RecordingsPage {
  data: Recording[];
  nextCursor?: string | null;
}

export async function fetchRecordingsPage(cursor: string | undefined): Promise<RecordingsPage> {
  const { data } = await networkRequester.get<RecordingsPage>('/api/v1/recordings', {
    query: { limit: PAGE_SIZE, cursor },
  });
  return { data: Array.isArray(data?.data) ? data.data : [], nextCursor: data?.nextCursor ?? null };
}

// The local copy is written in page order, one page after the other, behind the list: a
// page shows as soon as it arrives instead of after its rows went through the bridge.
let localCopyWrites: Promise<void> = Promise.resolve();

function keepLocalCopy(page: RecordingsPage, first: boolean, session: number): Promise<void> {
  localCopyWrites = localCopyWrites.then(async () => {
    try {
      if (first) await replaceCachedRecordings(page.data, { replace: true, session });
      else await upsertCachedRecordings(page.data, session);
    } catch (cause) {
      console.error('[useRecordingsQuery] Failed to cache recordings:', cause);
    }
  });
  return localCopyWrites;
}

export const recordingsInfiniteOptions = (
  enabled: boolean,
  onFirstPage?: (page: RecordingsPage) => void,
) =>
  infiniteQueryOptions({
    queryKey: recordingKeys.infinite,
    queryFn: async ({ pageParam }) => {
      // A page answered after sign-out belongs to the user who asked: it is neither cached
      // nor shown.
      const session = currentSession();
      const page = await fetchRecordingsPage(pageParam);
      const first = pageParam === undefined;
      void keepLocalCopy(page, first, session);
      if (first && isCurrentSession(session)) onFirstPage?.(page);
      return page;
    },
    initialPageParam: undefined as string | undefined,
    getNextPageParam: (last) => last.nextCursor ?? undefined,
    enabled,
    staleTime: 120_000,
  });
