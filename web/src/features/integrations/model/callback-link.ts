// Callback links: the desktop's tolvek://integration-callback, which another program can
// send the app at any time, and the browser's /oauth/callback page. A code is exchanged
// only for a connect this app started, once, and only when the link carries that
// connect's own state: anything else could link someone else's account to this user.
import type { IntegrationProvider } from '../../../lib/integrations/providers';

export const DEEP_LINK_PREFIX = 'tolvek://integration-callback';

export interface PendingAuthorization {
  provider: IntegrationProvider;
  state: string;
  redirectUri?: string;
}

export type CallbackDecision =
  | { kind: 'not-a-callback' }
  | { kind: 'ignore'; reason: 'nothing-pending' | 'state-mismatch' }
  | { kind: 'missing-code' }
  | {
      kind: 'exchange';
      provider: IntegrationProvider;
      code: string;
      state: string;
      redirectUri?: string;
    };

export function decideDeepLink(
  url: string,
  pending: PendingAuthorization | null,
): CallbackDecision {
  if (!url.toLowerCase().startsWith(DEEP_LINK_PREFIX)) return { kind: 'not-a-callback' };
  if (!pending) return { kind: 'ignore', reason: 'nothing-pending' };
  let query: URLSearchParams;
  try {
    query = new URL(url).searchParams;
  } catch {
    return { kind: 'ignore', reason: 'state-mismatch' };
  }
  if (query.get('state') !== pending.state) return { kind: 'ignore', reason: 'state-mismatch' };
  const code = query.get('code');
  if (!code) return { kind: 'missing-code' };
  return {
    kind: 'exchange',
    provider: pending.provider,
    code,
    state: pending.state,
    ...(pending.redirectUri ? { redirectUri: pending.redirectUri } : {}),
  };
}

/** The deep link the callback page hands a desktop authorisation to. */
export function deepLinkFor(code: string, state: string): string {
  return `${DEEP_LINK_PREFIX}?${new URLSearchParams({ code, state }).toString()}`;
}

// A browser connect remembers its state and redirect address for the callback page of
// the same tab; session storage keeps them to this origin and this tab.
export const REDIRECT_URI_KEY = 'tolvek_oauth_redirect_uri';
export const STATE_KEY = 'tolvek_oauth_state';
