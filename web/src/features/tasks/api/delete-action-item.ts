// DELETE /api/v1/global-action-items/{id}.
import { analytics } from '../../../lib/analytics/analytics';
import { AnalyticsEvents } from '../../../lib/analytics/events';
import { networkRequester } from '../../../lib/api/network-requester';
import type { ActionItemGroup } from '../../../lib/action-items/types';
import { findTask, removeTask } from '../model/hierarchy-changes';
import { useOptimisticActionItems } from '../hooks/useOptimisticActionItems';

export async function deleteActionItem(id: string): Promise<void> {
  await networkRequester.delete(`/api/v1/global-action-items/${encodeURIComponent(id)}`);
}

/** What the deletion event reports, read from the list before the task leaves it. */
export function deletionProperties(groups: readonly ActionItemGroup[], id: string) {
  const found = findTask(groups, id);
  return {
    action_item_id: id,
    recording_id: found?.task.recordingId ?? '',
    parent_id: found?.task.parentId ?? found?.group.id ?? '',
    action_type: found?.task.actionType ?? found?.task.metadata?.type ?? '',
    platform: 'desktop',
    bulk_operation: false,
  };
}

export function useDeleteActionItem() {
  return useOptimisticActionItems({
    mutationFn: (id: string) => deleteActionItem(id),
    change: (groups, id) => removeTask(groups, id),
    describe: (groups, id) => deletionProperties(groups, id),
    onSuccess: (properties) => analytics.track(AnalyticsEvents.ACTION_ITEM_DELETED, properties),
  });
}
