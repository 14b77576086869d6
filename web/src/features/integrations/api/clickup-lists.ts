// GET /api/v2/integrations/clickup/lists: a space's lists.
import { queryOptions, useQuery } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';

export interface ClickUpList {
  id: string;
  name: string;
  folder_name?: string | null;
}

export async function fetchClickUpLists(spaceId: string): Promise<ClickUpList[]> {
  const { data } = await networkRequester.get<{ data?: { lists?: ClickUpList[] } } | null>(
    '/api/v2/integrations/clickup/lists',
    { query: { space_id: spaceId } },
  );
  return data?.data?.lists ?? [];
}

/** Only for a space whose lists did not come with it. */
export function clickUpListsQueryOptions(spaceId: string | null, enabled: boolean) {
  return queryOptions({
    queryKey: ['integrations', 'clickup', 'lists', spaceId] as const,
    queryFn: () => fetchClickUpLists(spaceId!),
    enabled: enabled && spaceId !== null,
    retry: false,
  });
}

export function useClickUpLists(spaceId: string | null, enabled: boolean) {
  return useQuery(clickUpListsQueryOptions(spaceId, enabled));
}
