// GET /api/v1/tags: the user's labels.
import { queryOptions, useQuery } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import type { Tag } from '../../../lib/recordings/model/types';
import { recordingKeys } from '../model/query-keys';

export async function listTags(): Promise<Tag[]> {
  const { data } = await networkRequester.get<{ tags?: Tag[] }>('/api/v1/tags');
  return Array.isArray(data?.tags) ? data.tags : [];
}

/** Read afresh every time a view that shows labels opens. */
export const tagsOptions = () =>
  queryOptions({ queryKey: recordingKeys.tags, queryFn: listTags, staleTime: 0 });

export function useTags(enabled = true) {
  return useQuery({ ...tagsOptions(), enabled });
}
