// DELETE /api/v2/integrations/{provider}/disconnect.
import { networkRequester } from '../../../lib/api/network-requester';
import type { IntegrationProvider } from '../../../lib/integrations/providers';

export async function disconnectIntegration(
  provider: IntegrationProvider,
  accountId?: string,
): Promise<void> {
  await networkRequester.delete(`/api/v2/integrations/${provider}/disconnect`, {
    query: { account_id: accountId },
  });
}
