// DELETE /api/v1/integrations/api-keys/{id}: revokes a key. The list drops it at once and
// gets it back when the service refuses.
import { useMutation, useQueryClient } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import { removeFromList } from '../../../lib/query/optimistic-removal';
import type { ApiKey } from '../model/developer-access';
import { apiKeysQuery } from './api-keys';

export async function revokeApiKey(id: string): Promise<void> {
  await networkRequester.delete(`/api/v1/integrations/api-keys/${encodeURIComponent(id)}`);
}

export function useRevokeApiKey(includeRevoked = false) {
  const queryClient = useQueryClient();
  const key = apiKeysQuery(includeRevoked).queryKey;
  return useMutation({
    mutationKey: ['apiKeys', 'revoke'],
    mutationFn: (id: string) => revokeApiKey(id),
    onMutate: (id) => removeFromList<ApiKey>(queryClient, key, id),
    onError: (_cause, _id, context) => context?.rollBack(),
    onSettled: () => queryClient.invalidateQueries({ queryKey: ['apiKeys'] }),
  });
}
