// POST /api/v1/integrations/api-keys: a new key; its secret is in this answer only.
// The answer is handed to the caller and never cached, so the secret lives only as long
// as the dialog that shows it.
import { useMutation, useQueryClient } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import { camelizeKeys } from '../model/camel-keys';
import type { ApiKey } from '../model/developer-access';

export async function createApiKey(body: { name: string }): Promise<ApiKey> {
  const { data } = await networkRequester.post<{ data?: unknown }>(
    '/api/v1/integrations/api-keys',
    {
      body,
    },
  );
  return camelizeKeys<ApiKey>(data?.data);
}

export function useCreateApiKey() {
  const queryClient = useQueryClient();
  return useMutation({
    mutationKey: ['apiKeys', 'create'],
    mutationFn: (body: { name: string }) => createApiKey(body),
    // The mutation cache would keep the answer, secret and all, after the dialog closes.
    gcTime: 0,
    onSuccess: () => queryClient.invalidateQueries({ queryKey: ['apiKeys'] }),
  });
}
