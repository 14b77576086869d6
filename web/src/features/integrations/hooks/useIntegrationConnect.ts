// Connecting a service: the service's OAuth parameters, the provider's page (the system
// browser on the desktop, this tab in a browser), and on the desktop the callback link
// that brings the code back while this page is shown.
import { useQueryClient } from '@tanstack/react-query';
import { useCallback, useRef, useState } from 'react';
import { serviceErrorText, NetworkRequesterError } from '../../../lib/api/errors';
import { config } from '../../../lib/config';
import { openExternalUrl } from '../../../lib/external-url';
import { PROVIDER_NAMES, type IntegrationProvider } from '../../../lib/integrations/providers';
import { INTEGRATION_FLAGS_KEY } from '../../../lib/integrations/status';
import { toastError, toastSuccess } from '../../../lib/toast';
import { isDesktop } from '../../../platform/host';
import { useHostEvent } from '../../../platform/use-host-event';
import { useExchangeCode } from '../api/exchange-code';
import { integrationStatusQueryOptions } from '../api/integration-status';
import { useOAuthParameters } from '../api/oauth-parameters';
import { authorizeUrl } from '../model/authorize-url';
import {
  decideDeepLink,
  REDIRECT_URI_KEY,
  STATE_KEY,
  type PendingAuthorization,
} from '../model/callback-link';

export function useIntegrationConnect() {
  const queryClient = useQueryClient();
  // Held in memory only: a link that comes after the page was left or the app restarted
  // finds nothing pending and is ignored.
  const pending = useRef<PendingAuthorization | null>(null);
  const [connecting, setConnecting] = useState<IntegrationProvider | null>(null);
  const { mutateAsync: fetchParameters } = useOAuthParameters();
  const { mutateAsync: exchange } = useExchangeCode();

  // The task lists' export menus follow at once, not when their flags go stale.
  const refreshStatus = useCallback(
    (provider: IntegrationProvider) =>
      Promise.all([
        queryClient.invalidateQueries({
          queryKey: integrationStatusQueryOptions(provider).queryKey,
        }),
        queryClient.invalidateQueries({ queryKey: INTEGRATION_FLAGS_KEY }),
      ]),
    [queryClient],
  );

  const connect = useCallback(
    async (provider: IntegrationProvider) => {
      setConnecting(provider);
      try {
        const desktop = isDesktop();
        const params = await fetchParameters({
          provider,
          platform: desktop ? 'desktop' : 'web',
          ...(desktop ? {} : { origin: window.location.origin }),
        });
        pending.current = {
          provider,
          state: params.state,
          ...(params.redirect_uri ? { redirectUri: params.redirect_uri } : {}),
        };
        const address = authorizeUrl(provider, config.integrationAuthorizeUrls[provider], params);
        if (desktop) {
          await openExternalUrl(address);
          return;
        }
        sessionStorage.setItem(STATE_KEY, params.state);
        if (params.redirect_uri) sessionStorage.setItem(REDIRECT_URI_KEY, params.redirect_uri);
        else sessionStorage.removeItem(REDIRECT_URI_KEY);
        window.location.assign(address);
      } catch (cause) {
        console.error(`Failed to start ${provider} OAuth:`, cause);
        pending.current = null;
        setConnecting(null);
        const notConfigured = cause instanceof NetworkRequesterError && cause.status === 503;
        toastError(
          notConfigured
            ? `${PROVIDER_NAMES[provider]} integration is not configured`
            : 'Failed to start connection',
        );
      }
    },
    [fetchParameters],
  );

  const handleLink = useCallback(
    async (url: string | undefined) => {
      if (!url) return;
      const decision = decideDeepLink(url, pending.current);
      if (decision.kind === 'not-a-callback') return;
      if (decision.kind === 'ignore') {
        console.warn(`[Integrations] Ignoring an integration callback link (${decision.reason})`);
        return;
      }
      const provider = pending.current!.provider;
      pending.current = null;
      setConnecting(null);
      if (decision.kind === 'missing-code') {
        toastError('OAuth callback missing authorization code');
        return;
      }
      try {
        await exchange({
          provider: decision.provider,
          code: decision.code,
          state: decision.state,
          redirectUri: decision.redirectUri,
        });
        toastSuccess(`${PROVIDER_NAMES[provider]} connected successfully`);
        await refreshStatus(provider);
      } catch (cause) {
        console.error('OAuth exchange error:', cause);
        toastError(serviceErrorText(cause) ?? 'Failed to connect account');
      }
    },
    [exchange, refreshStatus],
  );

  useHostEvent<string[] | null>('deep-link://new-url', (urls) => void handleLink(urls?.[0]));
  useHostEvent<string>('deep-link-received', (url) => void handleLink(url));

  return { connect, connecting, refreshStatus };
}
