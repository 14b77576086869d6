// The provider's authorisation page with the parameters the service handed out.
import type { IntegrationProvider } from '../../../lib/integrations/providers';

export interface OAuthParameters {
  state: string;
  client_id: string;
  scope?: string | null;
  redirect_uri?: string | null;
}

export function authorizeUrl(
  provider: IntegrationProvider,
  page: string,
  params: OAuthParameters,
): string {
  const url = new URL(page);
  const query = url.searchParams;
  query.set('client_id', params.client_id);
  if (provider === 'clickup') {
    query.set('state', params.state);
  } else {
    if (params.scope) query.set('scope', params.scope);
    query.set('state', params.state);
    query.set('response_type', 'code');
  }
  if (params.redirect_uri) query.set('redirect_uri', params.redirect_uri);
  return url.toString();
}
