// POST /api/v2/integrations/{provider}/exchange-code: the service trades the provider's
// code for the connection.
import { mutationOptions, useMutation } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';

export async function exchangeCode(
  provider: string,
  body: { code: string; state: string; redirectUri?: string | null },
): Promise<void> {
  await networkRequester.post(`/api/v2/integrations/${provider}/exchange-code`, {
    body: {
      code: body.code,
      state: body.state,
      ...(body.redirectUri ? { redirect_uri: body.redirectUri } : {}),
    },
  });
}

export const exchangeCodeMutation = mutationOptions({
  mutationKey: ['integrations', 'exchange-code'],
  mutationFn: ({
    provider,
    ...body
  }: {
    provider: string;
    code: string;
    state: string;
    redirectUri?: string | null;
  }) => exchangeCode(provider, body),
});

export function useExchangeCode() {
  return useMutation(exchangeCodeMutation);
}
