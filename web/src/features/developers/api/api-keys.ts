// GET /api/v1/integrations/api-keys: the user's API keys (revoked ones only when asked).
import { queryOptions, useQuery } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import { camelizeKeys } from '../model/camel-keys';
import type { ApiKey } from '../model/developer-access';

export async function listApiKeys(includeRevoked = false): Promise<ApiKey[]> {
  const { data } = await networkRequester.get<{ data?: unknown }>('/api/v1/integrations/api-keys', {
    query: includeRevoked ? { include_revoked: true } : {},
  });
  return camelizeKeys<ApiKey[] | undefined>(data?.data) ?? [];
}

export const apiKeysQuery = (includeRevoked = false) =>
  queryOptions({
    queryKey: ['apiKeys', 'list', { includeRevoked }],
    queryFn: () => listApiKeys(includeRevoked),
    staleTime: 60_000,
  });

export function useApiKeysQuery(includeRevoked = false) {
  return useQuery(apiKeysQuery(includeRevoked));
}
