// The recycle bin's first page with its operations. A restore or a permanent deletion
// takes the item off the list at once and puts the list back when the service refuses;
// every change marks the bin's and the library's cached lists stale, the organisation's
// list (an owner's or admin's library) among them.
import { useMutation, useQueryClient, type QueryClient } from '@tanstack/react-query';
import { bulkDelete, bulkRestore } from '../api/bulk-bin-actions';
import { deleteBinItem } from '../api/delete-bin-item';
import { emptyRecycleBin } from '../api/empty-recycle-bin';
import { recycleBinQuery, useRecycleBinQuery } from '../api/recycle-bin';
import { restoreRecordingById } from '../api/restore-recording';
import type { BinPage } from '../model/bin-item';
import { organizationRecordingsKey, recordingListsKey } from '../../../lib/recordings/query-keys';

function refreshAfterChange(queryClient: QueryClient) {
  return Promise.all([
    queryClient.invalidateQueries({ queryKey: ['recycleBin'] }),
    queryClient.invalidateQueries({ queryKey: recordingListsKey }),
    queryClient.invalidateQueries({ queryKey: organizationRecordingsKey }),
  ]);
}

/** Takes the item off the cached page at once; answers the page as it was. */
async function removeOptimistically(
  queryClient: QueryClient,
  key: readonly unknown[],
  itemId: string,
) {
  await queryClient.cancelQueries({ queryKey: key });
  const previous = queryClient.getQueryData<BinPage>(key);
  if (previous) {
    queryClient.setQueryData<BinPage>(key, {
      items: previous.items.filter((item) => item.id !== itemId),
      total: Math.max(0, previous.total - 1),
    });
  }
  return { previous };
}

export function useRecycleBin(page = 1, limit = 20) {
  const queryClient = useQueryClient();
  const query = useRecycleBinQuery(page, limit);
  const key = recycleBinQuery(page, limit).queryKey;
  const rollBack = (context: { previous?: BinPage } | undefined) => {
    if (context?.previous) queryClient.setQueryData(key, context.previous);
  };

  const restore = useMutation({
    mutationFn: ({ recordingId }: { itemId: string; recordingId: string }) =>
      restoreRecordingById(recordingId),
    onMutate: ({ itemId }) => removeOptimistically(queryClient, key, itemId),
    onError: (cause, { itemId }, context) => {
      console.error('[useRecycleBin] Restore failed for item:', itemId, cause);
      rollBack(context);
    },
    onSuccess: () => refreshAfterChange(queryClient),
  });
  const remove = useMutation({
    mutationFn: (itemId: string) => deleteBinItem(itemId),
    onMutate: (itemId) => removeOptimistically(queryClient, key, itemId),
    onError: (_cause, _itemId, context) => rollBack(context),
    onSettled: () => refreshAfterChange(queryClient),
  });
  const empty = useMutation({
    mutationFn: emptyRecycleBin,
    onSuccess: () => refreshAfterChange(queryClient),
  });
  const restoreMany = useMutation({
    mutationFn: bulkRestore,
    onSuccess: () => refreshAfterChange(queryClient),
  });
  const deleteMany = useMutation({
    mutationFn: bulkDelete,
    onSuccess: () => refreshAfterChange(queryClient),
  });

  return {
    items: query.data?.items ?? [],
    total: query.data?.total ?? 0,
    isLoading: query.isLoading,
    restoreItem: (itemId: string, recordingId: string) =>
      restore.mutateAsync({ itemId, recordingId }),
    isRestoring: restore.isPending,
    deleteItem: remove.mutateAsync,
    isDeleting: remove.isPending,
    emptyRecycleBin: () => empty.mutateAsync(),
    isEmptying: empty.isPending,
    bulkRestore: restoreMany.mutateAsync,
    isBulkRestoring: restoreMany.isPending,
    bulkDelete: deleteMany.mutateAsync,
    isBulkDeleting: deleteMany.isPending,
  };
}
