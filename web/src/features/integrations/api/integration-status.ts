// One service's status for its card on the integrations page.
import { queryOptions, useQuery } from '@tanstack/react-query';
import type { IntegrationProvider } from '../../../lib/integrations/providers';
import {
  DISCONNECTED,
  fetchIntegrationStatus,
  type IntegrationStatus,
} from '../../../lib/integrations/status';

/** A status that cannot be read shows the service as not connected. */
export async function fetchStatusOrDisconnected(
  provider: IntegrationProvider,
): Promise<IntegrationStatus> {
  try {
    return await fetchIntegrationStatus(provider);
  } catch (cause) {
    console.error(`Failed to fetch ${provider} status:`, cause);
    return DISCONNECTED;
  }
}

export function integrationStatusQueryOptions(provider: IntegrationProvider) {
  return queryOptions({
    queryKey: ['integrations', 'status', provider] as const,
    queryFn: () => fetchStatusOrDisconnected(provider),
    staleTime: 0,
  });
}

export function useIntegrationStatus(provider: IntegrationProvider) {
  return useQuery(integrationStatusQueryOptions(provider));
}
