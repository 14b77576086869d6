// GET /api/v2/integrations/clickup/workspaces.
import { queryOptions, useQuery } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';

export interface ClickUpWorkspace {
  id: string;
  name: string;
}

export async function fetchClickUpWorkspaces(): Promise<ClickUpWorkspace[]> {
  const { data } = await networkRequester.get<{
    data?: { workspaces?: ClickUpWorkspace[] };
  } | null>('/api/v2/integrations/clickup/workspaces');
  return data?.data?.workspaces ?? [];
}

export const clickUpWorkspacesQueryOptions = queryOptions({
  queryKey: ['integrations', 'clickup', 'workspaces'] as const,
  queryFn: fetchClickUpWorkspaces,
  retry: false,
});

export function useClickUpWorkspaces(enabled: boolean) {
  return useQuery({ ...clickUpWorkspacesQueryOptions, enabled });
}
