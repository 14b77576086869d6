// The four services' statuses at once, as flags: a service whose status call fails counts
// as not connected and simply offers no export.
import { queryOptions, useQuery } from '@tanstack/react-query';
import {
  INTEGRATION_PROVIDERS,
  type IntegrationProvider,
} from '../../../lib/integrations/providers';
import { fetchIntegrationStatus, INTEGRATION_FLAGS_KEY } from '../../../lib/integrations/status';

export type IntegrationFlags = Record<IntegrationProvider, boolean>;

export const NONE_CONNECTED: IntegrationFlags = {
  todoist: false,
  ticktick: false,
  clickup: false,
  linear: false,
};

export async function fetchIntegrationFlags(): Promise<IntegrationFlags> {
  const flags = await Promise.all(
    INTEGRATION_PROVIDERS.map((provider) =>
      fetchIntegrationStatus(provider).then(
        (status) => status.connected,
        () => false,
      ),
    ),
  );
  return Object.fromEntries(
    INTEGRATION_PROVIDERS.map((provider, index) => [provider, flags[index]]),
  ) as IntegrationFlags;
}

export const integrationFlagsQueryOptions = queryOptions({
  queryKey: INTEGRATION_FLAGS_KEY,
  queryFn: fetchIntegrationFlags,
  staleTime: 300_000,
  gcTime: 600_000,
});

export function useIntegrationFlagsQuery() {
  return useQuery(integrationFlagsQueryOptions);
}
