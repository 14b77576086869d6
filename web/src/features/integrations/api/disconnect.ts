// DELETE /api/v2/integrations/{provider}/disconnect.
import { mutationOptions, useMutation } from '@tanstack/react-query';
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

export const disconnectMutation = mutationOptions({
  mutationKey: ['integrations', 'disconnect'],
  mutationFn: ({ provider, accountId }: { provider: IntegrationProvider; accountId?: string }) =>
    disconnectIntegration(provider, accountId),
});

export function useDisconnectIntegration() {
  return useMutation(disconnectMutation);
}
