// A change to tasks that every cached list shows at once: running loads are stopped so
// they cannot overwrite it, the lists are put back when the call fails, and every list is
// loaded again from the service once the call has finished either way.
import { useMutation, useQueryClient, type QueryKey } from '@tanstack/react-query';
import { actionItemKeys } from '../../../lib/action-items/query-keys';
import type { ActionItemGroup, ActionItemsHierarchy } from '../../../lib/action-items/types';

interface OptimisticOptions<TVariables, TResult, TDescription> {
  mutationFn: (variables: TVariables) => Promise<TResult>;
  change: (groups: ActionItemGroup[], variables: TVariables) => ActionItemGroup[];
  /** Read from the lists before the change (for analytics). */
  describe?: (groups: ActionItemGroup[], variables: TVariables) => TDescription;
  onSuccess?: (description: TDescription) => void;
}

interface Snapshot<TDescription> {
  lists: [QueryKey, ActionItemsHierarchy | undefined][];
  description: TDescription | undefined;
}

export function useOptimisticActionItems<TVariables, TResult, TDescription = undefined>(
  options: OptimisticOptions<TVariables, TResult, TDescription>,
) {
  const queryClient = useQueryClient();
  return useMutation<TResult, Error, TVariables, Snapshot<TDescription>>({
    mutationFn: options.mutationFn,
    onMutate: async (variables) => {
      await queryClient.cancelQueries({ queryKey: actionItemKeys.lists });
      const lists = queryClient.getQueriesData<ActionItemsHierarchy>({
        queryKey: actionItemKeys.lists,
      });
      const cached = lists.flatMap(([, list]) => list?.data ?? []);
      const description = options.describe?.(cached, variables);
      queryClient.setQueriesData<ActionItemsHierarchy>(
        { queryKey: actionItemKeys.lists },
        (list) => (list ? { ...list, data: options.change(list.data, variables) } : list),
      );
      return { lists, description };
    },
    onError: (_error, _variables, snapshot) => {
      for (const [key, list] of snapshot?.lists ?? []) queryClient.setQueryData(key, list);
    },
    onSuccess: (_result, _variables, snapshot) => {
      if (snapshot?.description !== undefined) options.onSuccess?.(snapshot.description);
    },
    onSettled: () => queryClient.invalidateQueries({ queryKey: actionItemKeys.all }),
  });
}
