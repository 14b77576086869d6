// GET /api/v1/global-action-items/hierarchy: the user's open tasks in groups.
import { queryOptions, useQuery } from '@tanstack/react-query';
import { actionItemKeys } from '../../../lib/action-items/query-keys';
import type { ActionItemsHierarchy } from '../../../lib/action-items/types';
import { networkRequester } from '../../../lib/api/network-requester';

export interface ActionItemsParams {
  limit?: number;
  offset?: number;
  labels?: string;
  status?: string;
  start_date?: string;
  end_date?: string;
  priority?: string;
  category?: string;
  recordingId?: string;
}

/** The lists ask for this many tasks at once. */
export const LIST_LIMIT = 500;

export async function fetchActionItemHierarchy(
  params: ActionItemsParams = {},
): Promise<ActionItemsHierarchy> {
  const { limit = 100, offset = 0, ...filters } = params;
  const { data } = await networkRequester.get<Partial<ActionItemsHierarchy> | null>(
    '/api/v1/global-action-items/hierarchy',
    { query: { limit, offset, ...filters } },
  );
  const groups = Array.isArray(data?.data) ? data.data : [];
  return {
    ...data,
    data: groups.map((group) => ({
      ...group,
      subtasks: Array.isArray(group.subtasks) ? group.subtasks : [],
    })),
  };
}

export function actionItemsQueryOptions(params: ActionItemsParams) {
  return queryOptions({
    queryKey: actionItemKeys.list(params),
    queryFn: () => fetchActionItemHierarchy(params),
  });
}

export function useActionItemsQuery(recordingId?: string) {
  const params: ActionItemsParams = recordingId
    ? { limit: LIST_LIMIT, recordingId }
    : { limit: LIST_LIMIT };
  return useQuery(actionItemsQueryOptions(params));
}
