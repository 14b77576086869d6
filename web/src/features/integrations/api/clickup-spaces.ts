// GET /api/v2/integrations/clickup/spaces: a workspace's spaces, with their lists.
import { queryOptions, useQuery } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import type { ClickUpList } from './clickup-lists';

export interface ClickUpSpace {
  id: string;
  name: string;
  lists?: ClickUpList[];
}

export async function fetchClickUpSpaces(workspaceId: string): Promise<ClickUpSpace[]> {
  const { data } = await networkRequester.get<{ data?: { spaces?: ClickUpSpace[] } } | null>(
    '/api/v2/integrations/clickup/spaces',
    { query: { workspace_id: workspaceId, expand: 'true' } },
  );
  return data?.data?.spaces ?? [];
}

export function clickUpSpacesQueryOptions(workspaceId: string | null) {
  return queryOptions({
    queryKey: ['integrations', 'clickup', 'spaces', workspaceId] as const,
    queryFn: () => fetchClickUpSpaces(workspaceId!),
    enabled: workspaceId !== null,
    retry: false,
  });
}

export function useClickUpSpaces(workspaceId: string | null) {
  return useQuery(clickUpSpacesQueryOptions(workspaceId));
}
