// PATCH /api/v1/global-action-items/{id}: a new title, label or due date.
import { networkRequester } from '../../../lib/api/network-requester';
import type { GlobalActionItem } from '../../../lib/action-items/types';
import { replaceTask } from '../model/hierarchy-changes';
import { useOptimisticActionItems } from '../hooks/useOptimisticActionItems';

export interface ActionItemChange {
  title?: string;
  labelId?: string;
  /** An ISO instant, or null to clear the due date. */
  dueDate?: string | null;
}

/**
 * Only the fields given with a value are sent; a due date given as null is sent as null so
 * that clearing it in the review reaches the service instead of coming back on reload.
 */
export function updateBody(change: ActionItemChange): Record<string, unknown> {
  const body: Record<string, unknown> = {};
  if (change.title) body.title = change.title;
  if (change.labelId) body.label_id = change.labelId;
  if (change.dueDate) body.dueDate = change.dueDate;
  else if (change.dueDate === null) body.dueDate = null;
  return body;
}

export async function updateActionItem(
  id: string,
  change: ActionItemChange,
): Promise<GlobalActionItem | undefined> {
  const { data } = await networkRequester.patch<{ data?: GlobalActionItem } | null>(
    `/api/v1/global-action-items/${encodeURIComponent(id)}`,
    { body: updateBody(change) },
  );
  return data?.data;
}

export function useUpdateActionItem() {
  return useOptimisticActionItems({
    mutationFn: ({ id, params }: { id: string; params: ActionItemChange }) =>
      updateActionItem(id, params),
    change: (groups, { id, params }) =>
      replaceTask(groups, id, (task) => ({
        ...task,
        ...('title' in params ? { title: params.title } : {}),
        ...('dueDate' in params ? { dueDate: params.dueDate } : {}),
        ...('labelId' in params ? { labelId: params.labelId } : {}),
        updatedAt: new Date().toISOString(),
      })),
  });
}
