// The task list's data and its changes.
import { useActionItemsQuery } from '../api/action-items';
import { useDeleteActionItem } from '../api/delete-action-item';
import { useToggleCompletion } from '../api/set-completion';
import { useUpdateActionItem } from '../api/update-action-item';

export function useGlobalActionItems(recordingId?: string) {
  const list = useActionItemsQuery(recordingId);
  const update = useUpdateActionItem();
  const remove = useDeleteActionItem();
  const completion = useToggleCompletion();
  return {
    groups: list.data?.data,
    isLoading: list.isPending,
    error: list.error,
    updateActionItem: update.mutateAsync,
    deleteActionItem: remove.mutateAsync,
    toggleCompletion: completion.mutateAsync,
  };
}
