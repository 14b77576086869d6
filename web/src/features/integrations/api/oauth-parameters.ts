// GET /api/v2/integrations/{provider}/oauth-state: what the provider's authorisation page
// needs, with a state the service will recognise at the code exchange.
import { mutationOptions, useMutation } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import type { IntegrationProvider } from '../../../lib/integrations/providers';
import type { OAuthParameters } from '../model/authorize-url';

export async function fetchOAuthParameters(
  provider: IntegrationProvider,
  platform: 'desktop' | 'web',
  origin?: string,
): Promise<OAuthParameters> {
  const { data } = await networkRequester.get<
    { data?: Partial<OAuthParameters> } & Partial<OAuthParameters>
  >(`/api/v2/integrations/${provider}/oauth-state`, { query: { platform, origin } });
  const params = data?.data ?? data;
  if (!params?.state || !params.client_id) throw new Error('Invalid OAuth state from server');
  return {
    state: params.state,
    client_id: params.client_id,
    scope: params.scope ?? null,
    redirect_uri: params.redirect_uri ?? null,
  };
}

/** Each connect asks anew: a state is good for one authorisation. */
export const oauthParametersMutation = mutationOptions({
  mutationKey: ['integrations', 'oauth-state'],
  mutationFn: ({
    provider,
    platform,
    origin,
  }: {
    provider: IntegrationProvider;
    platform: 'desktop' | 'web';
    origin?: string;
  }) => fetchOAuthParameters(provider, platform, origin),
});

export function useOAuthParameters() {
  return useMutation(oauthParametersMutation);
}
