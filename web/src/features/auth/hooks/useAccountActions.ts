// Signing in with Google or Apple (desktop: the system browser and a tolvek://auth link;
// browser: a popup) and signing out, from the sign-in page, the menu or the account page.
import { useCallback } from 'react';
import { withoutQuery } from '../../../lib/api/network-requester';
import { analytics } from '../../../lib/analytics/analytics';
import { AnalyticsEvents } from '../../../lib/analytics/events';
import { identityProvider, type OAuthProviderName } from '../../../lib/identity';
import { toastSuccess } from '../../../lib/toast';
import { openUrlWithSystem } from '../../../platform/desktop/opener';
import { isDesktop } from '../../../platform/host';
import { useHostEvent } from '../../../platform/use-host-event';
import { useStartDesktopSignIn } from '../api/desktop-start';
import { newSignInState } from '../lib/deep-links';
import { errorCode, providerLabel } from '../lib/signed-in-user';
import type { SessionUser } from './useSessionUser';
import type { SignInLinks } from './useSignInLinks';

export function useAccountActions(
  session: Pick<SessionUser, 'setError' | 'showFailure' | 'endSession'>,
  links: SignInLinks,
) {
  const { setError, showFailure, endSession } = session;
  const { expectLink, stopWaiting } = links;
  const { mutateAsync: startDesktopSignIn } = useStartDesktopSignIn();

  const signInWith = useCallback(
    async (provider: OAuthProviderName) => {
      const label = providerLabel(provider);
      const method = isDesktop() ? 'deep_link' : 'popup';
      setError(null);
      analytics.trackAuth(AnalyticsEvents.AUTH_LOGIN_STARTED, { provider, method });
      try {
        if (isDesktop()) {
          console.log(`Starting ${label} sign-in in system browser...`);
          // Sent with the request and echoed in the link: only that link signs in.
          const state = newSignInState();
          const authUrl = await startDesktopSignIn({ provider, state });
          console.log('Opening system browser:', withoutQuery(authUrl));
          expectLink(state);
          try {
            await openUrlWithSystem(authUrl);
          } catch (cause) {
            stopWaiting();
            throw cause;
          }
          return;
        }
        console.log(`Starting ${label} sign-in with popup...`);
        await identityProvider().signInWithPopup(provider);
        analytics.trackAuth(AnalyticsEvents.AUTH_LOGIN_SUCCESS, { provider, method: 'popup' });
        toastSuccess('Signed in successfully');
      } catch (cause) {
        console.error(`${label} sign-in error:`, cause);
        const code = errorCode(cause);
        if (code === 'auth/popup-closed-by-user') return;
        const message = showFailure(cause, `Failed to sign in with ${label}`);
        analytics.trackAuth(AnalyticsEvents.AUTH_LOGIN_FAILED, {
          provider,
          method,
          error_code: code ?? null,
          error_message: message,
        });
        throw cause;
      }
    },
    [setError, showFailure, startDesktopSignIn, expectLink, stopWaiting],
  );

  const signOut = useCallback(async () => {
    setError(null);
    analytics.trackAuth(AnalyticsEvents.AUTH_LOGOUT);
    stopWaiting();
    try {
      await endSession();
      toastSuccess('Signed out successfully');
    } catch (cause) {
      console.error('Sign out error:', cause);
      showFailure(cause, 'Failed to sign out');
      throw cause;
    }
  }, [setError, stopWaiting, endSession, showFailure]);

  useHostEvent('menu-logout', () => {
    console.log('Menu logout triggered');
    signOut().catch(() => {});
  });

  return { signInWith, signOut };
}
