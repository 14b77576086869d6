// PATCH /api/v1/global-action-items/{id}/complete, or back to "TODO" through
// PATCH /api/v1/global-action-items/{id}: completing is how a task leaves the lists.
import { networkRequester } from '../../../lib/api/network-requester';
import type { GlobalActionItem } from '../../../lib/action-items/types';
import { replaceTask } from '../model/hierarchy-changes';
import { useOptimisticActionItems } from '../hooks/useOptimisticActionItems';

const itemPath = (id: string) => `/api/v1/global-action-items/${encodeURIComponent(id)}`;

export async function completeActionItem(id: string): Promise<GlobalActionItem | undefined> {
  const { data } = await networkRequester.patch<{ data?: GlobalActionItem } | null>(
    `${itemPath(id)}/complete`,
    { body: {} },
  );
  return data?.data;
}

export async function reopenActionItem(id: string): Promise<GlobalActionItem | undefined> {
  const { data } = await networkRequester.patch<{ data?: GlobalActionItem } | null>(itemPath(id), {
    body: { status: 'TODO' },
  });
  return data?.data;
}

/** `status` true completes the task, false reopens it. */
export function useToggleCompletion() {
  return useOptimisticActionItems({
    mutationFn: ({ id, status }: { id: string; status: boolean }) =>
      status ? completeActionItem(id) : reopenActionItem(id),
    change: (groups, { id, status }) => {
      const now = new Date().toISOString();
      return replaceTask(groups, id, (task) => ({
        ...task,
        status: status ? 'COMPLETED' : 'TODO',
        isCompleted: status,
        completedAt: status ? now : null,
        updatedAt: now,
      }));
    },
  });
}
