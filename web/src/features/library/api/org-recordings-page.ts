// GET /api/v1/organization/{orgId}/recordings: one page of the organisation's list with
// its filters and total count. Nothing of it is kept locally.
import { infiniteQueryOptions, useInfiniteQuery } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import { useFailureText } from '../../../lib/api/use-failure-text';
import type { Recording } from '../../../lib/recordings/model/types';
import { orgFilterQuery, type OrgRecordingFilters } from '../model/org-filters';
import { recordingKeys } from '../model/query-keys';
import { PAGE_SIZE } from './recordings-page';

export interface OrgRecordingsPage {
  data: Recording[];
  nextCursor?: string | null;
  totalCount?: number;
}

export async function fetchOrgRecordingsPage(
  orgId: string | undefined,
  filters: OrgRecordingFilters,
  cursor: string | undefined,
): Promise<OrgRecordingsPage> {
  if (!orgId) throw new Error('Org ID is required');
  const { data } = await networkRequester.get<OrgRecordingsPage>(
    `/api/v1/organization/${encodeURIComponent(orgId)}/recordings`,
    { query: { limit: PAGE_SIZE, ...orgFilterQuery(filters), cursor } },
  );
  return {
    data: Array.isArray(data?.data) ? data.data : [],
    nextCursor: data?.nextCursor ?? null,
    totalCount: data?.totalCount,
  };
}

export const orgRecordingsOptions = (orgId: string | undefined, filters: OrgRecordingFilters) =>
  infiniteQueryOptions({
    queryKey: recordingKeys.orgList(orgId ?? '', filters),
    queryFn: ({ pageParam }) => fetchOrgRecordingsPage(orgId, filters, pageParam),
    initialPageParam: undefined as string | undefined,
    getNextPageParam: (last) => last.nextCursor ?? undefined,
    enabled: Boolean(orgId),
    staleTime: 120_000,
  });

export function useOrgRecordingsQuery(orgId: string | undefined, filters: OrgRecordingFilters) {
  const query = useInfiniteQuery(orgRecordingsOptions(orgId, filters));
  const pages = query.data?.pages ?? [];
  const error = useFailureText(query);
  return {
    recordings: pages.flatMap((page) => page.data),
    totalCount: pages[0]?.totalCount ?? 0,
    isLoading: query.isLoading,
    isFetching: query.isFetching,
    isLoadingMore: query.isFetchingNextPage,
    hasMore: query.hasNextPage,
    error,
    loadMore: () => {
      if (query.hasNextPage && !query.isFetchingNextPage) void query.fetchNextPage();
    },
    refresh: () => query.refetch(),
  };
}
