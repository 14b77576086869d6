// GET /api/v2/integrations/{provider}/status: whether the user connected the service, and
// with which accounts. Read by the task lists (to offer exports) and the integrations page.
import { networkRequester } from '../api/network-requester';
import type { IntegrationProvider } from './providers';

export interface IntegrationAccount {
  id: string;
  email?: string | null;
  display_name?: string | null;
  default_workspace_id?: string | null;
  default_space_id?: string | null;
  default_list_id?: string | null;
}

export interface IntegrationStatus {
  connected: boolean;
  accounts: IntegrationAccount[];
}

export const DISCONNECTED: IntegrationStatus = { connected: false, accounts: [] };

export async function fetchIntegrationStatus(
  provider: IntegrationProvider,
): Promise<IntegrationStatus> {
  const { data } = await networkRequester.get<{ data?: Partial<IntegrationStatus> } | null>(
    `/api/v2/integrations/${provider}/status`,
  );
  const status = data?.data;
  return {
    connected: status?.connected === true,
    accounts: Array.isArray(status?.accounts) ? status.accounts : [],
  };
}

/** Cache key of the four services' connected flags that the task lists read. */
export const INTEGRATION_FLAGS_KEY = ['integrationStatuses'] as const;
