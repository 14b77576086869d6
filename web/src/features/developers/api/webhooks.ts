// GET /api/v1/integrations/webhooks: the user's webhooks.
import { queryOptions, useQuery } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import { camelizeKeys } from '../model/camel-keys';
import type { Webhook } from '../model/developer-access';

export async function listWebhooks(): Promise<Webhook[]> {
  const { data } = await networkRequester.get<{ integrations?: unknown }>(
    '/api/v1/integrations/webhooks',
  );
  return camelizeKeys<Webhook[] | undefined>(data?.integrations) ?? [];
}

export const webhooksQuery = queryOptions({
  queryKey: ['webhooks', 'list'],
  queryFn: listWebhooks,
  staleTime: 60_000,
});

export function useWebhooksQuery() {
  return useQuery(webhooksQuery);
}
