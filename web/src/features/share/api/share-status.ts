// GET /api/v1/share/recordings/{recordingId}/share-status: the owner's view of a share.
import { queryOptions, useQuery } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import { isObject } from '../../../lib/chat/normalize';
import { normalizeShareStatus, type ShareStatus } from '../model/share-status';

export async function fetchShareStatus(recordingId: string): Promise<ShareStatus> {
  const { data } = await networkRequester.get<unknown>(
    `/api/v1/share/recordings/${encodeURIComponent(recordingId)}/share-status`,
  );
  return normalizeShareStatus(isObject(data) ? data['data'] : undefined);
}

export const shareStatusQueryOptions = (recordingId: string) =>
  queryOptions({
    queryKey: ['share-status', recordingId],
    queryFn: () => fetchShareStatus(recordingId),
    staleTime: 0,
    gcTime: 0,
    retry: false,
  });

/** Fetched afresh each time a dialog that uses it opens. */
export function useShareStatus(recordingId: string) {
  return useQuery({ ...shareStatusQueryOptions(recordingId), refetchOnMount: 'always' });
}
