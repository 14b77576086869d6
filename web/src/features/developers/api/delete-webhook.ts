// DELETE /api/v1/integrations/webhooks/{id}. The list drops it at once and gets it back
// when the service refuses.
import { useMutation, useQueryClient } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import { removeFromList } from '../../../lib/query/optimistic-removal';
import type { Webhook } from '../model/developer-access';
import { webhooksQuery } from './webhooks';

export async function deleteWebhook(id: string): Promise<void> {
  await networkRequester.delete(`/api/v1/integrations/webhooks/${encodeURIComponent(id)}`);
}

export function useDeleteWebhook() {
  const queryClient = useQueryClient();
  return useMutation({
    mutationKey: ['webhooks', 'delete'],
    mutationFn: (id: string) => deleteWebhook(id),
    onMutate: (id) => removeFromList<Webhook>(queryClient, webhooksQuery.queryKey, id),
    onError: (_cause, _id, context) => context?.rollBack(),
    onSettled: () => queryClient.invalidateQueries({ queryKey: ['webhooks'] }),
  });
}
