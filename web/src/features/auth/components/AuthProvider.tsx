// Holds the signed-in user and everything tied to the account session: sign-in with
// Google or Apple (desktop: the system browser and a tolvek://auth link; browser: a
// popup), invites carried by links, sign-out, and the wipe of local data when a user
// signs out or another one signs in.
import { useQueryClient } from '@tanstack/react-query';
import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { NetworkRequesterError } from '../../../lib/api/errors';
import { networkRequester, withoutQuery } from '../../../lib/api/network-requester';
import { analytics } from '../../../lib/analytics/analytics';
import { AnalyticsEvents } from '../../../lib/analytics/events';
import { identifyFeatureFlagUser, resetFeatureFlags } from '../../../lib/analytics/feature-flags';
import { identityProvider, type IdentityUser, type OAuthProviderName } from '../../../lib/identity';
import { emitInPage, InPageEvents, onInPage } from '../../../lib/in-page-events';
import { toastError, toastSuccess } from '../../../lib/toast';
import { openUrlWithSystem } from '../../../platform/desktop/opener';
import { invoke, isDesktop, listen, type UnlistenFn } from '../../../platform/host';
import { useHostEvent } from '../../../platform/use-host-event';
import { clearBrowserStores, wipeLocalDatabase } from '../../../lib/recordings/cache/wipe';
import { useAcceptInvite } from '../api/accept-invite';
import { inviteDetailsQuery } from '../api/invite-details';
import { useStartDesktopSignIn } from '../api/desktop-start';
import { AuthContext, type AuthContextValue, type SignedInUser } from '../../../lib/auth/useAuth';
import { classifyDeepLink, SIGN_IN_LINK_WAIT_MS, type DeepLinkSource } from '../lib/deep-links';
import {
  clearPendingInvite,
  findInviteToken,
  invitePreview,
  readPendingInvite,
  storePendingInvite,
  withoutInviteToken,
} from '../lib/invites';
import { wipeLocalData } from '../lib/local-data-wipe';
import { endSession } from '../../../lib/session/session-writes';
import { JoinOrganizationDialog } from './JoinOrganizationDialog';

export function toSignedInUser(user: IdentityUser): SignedInUser {
  return {
    uid: user.uid,
    email: user.email,
    displayName: user.displayName,
    photoURL: user.photoURL,
    imageUrl: user.photoURL,
    profileImageUrl: user.photoURL,
    provider: user.providerIds[0] === 'apple.com' ? 'apple' : 'google',
  };
}

const providerLabel = (provider: OAuthProviderName) => (provider === 'google' ? 'Google' : 'Apple');

function errorMessage(cause: unknown): string | undefined {
  return cause instanceof Error && cause.message ? cause.message : undefined;
}

function errorCode(cause: unknown): string | undefined {
  const code = (cause as { code?: unknown } | null)?.code;
  return typeof code === 'string' ? code : undefined;
}

/** Takes the invite keys out of the page's address, so that nothing finds them again. */
function removeInviteFromAddress(): void {
  try {
    const cleaned = withoutInviteToken(window.location.href);
    if (cleaned !== window.location.href)
      window.history.replaceState(window.history.state, '', cleaned);
  } catch (cause) {
    console.warn('[Invite] Could not clean the address:', cause);
  }
}

export function AuthProvider({ children }: { children: ReactNode }) {
  const queryClient = useQueryClient();
  const { mutateAsync: acceptInvite } = useAcceptInvite();
  const { mutateAsync: startDesktopSignIn } = useStartDesktopSignIn();
  const [user, setUser] = useState<SignedInUser | null>(null);
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState<string | null>(null);
  // An invite in the address when the app opens, else one kept from an earlier visit.
  const [pendingInvite, setPendingInvite] = useState<string | null>(
    () => findInviteToken(window.location.href) ?? readPendingInvite(),
  );
  const userRef = useRef<SignedInUser | null>(null);
  const previousUid = useRef<string | null>(null);
  // Until when a desktop sign-in started here waits for its tolvek://auth link (0: none).
  const linkWaitUntil = useRef(0);
  const triedInvites = useRef(new Set<string>());

  /** The failure's message (else `fallback`) as the provider's error and an error toast. */
  const showFailure = useCallback((cause: unknown, fallback: string): string => {
    const message = errorMessage(cause) ?? fallback;
    setError(message);
    toastError(message);
    return message;
  }, []);

  const wipe = useCallback(
    () =>
      wipeLocalData({
        endSession,
        clearTokenCache: () => networkRequester.clearTokenCache(),
        clearQueryCache: () => queryClient.clear(),
        wipeLocalDatabase,
        clearBrowserStores,
        localStorage: () => localStorage,
        sessionStorage: () => sessionStorage,
      }),
    [queryClient],
  );

  // Reports are handled one after another, so that a change of user has wiped the
  // previous user's data before the new user's screens start filling it again.
  useEffect(() => {
    let active = true;
    let queue = Promise.resolve();
    const report = async (next: IdentityUser | null) => {
      if (!active) return;
      if (next) {
        if (previousUid.current && previousUid.current !== next.uid) {
          console.log(
            'Auth: user changed from',
            previousUid.current,
            'to',
            next.uid,
            '— clearing stale data',
          );
          // Listeners stop writing before the tables are emptied.
          emitInPage(InPageEvents.AUTH_LOGOUT);
          await wipe();
          if (!active) return;
        }
        previousUid.current = next.uid;
        console.log('Auth state changed:', next.email);
        const signedIn = toSignedInUser(next);
        userRef.current = signedIn;
        setUser(signedIn);
        setError(null);
        identifyFeatureFlagUser(next.uid, { email: next.email, name: next.displayName });
        analytics.identify({
          uid: next.uid,
          email: next.email,
          displayName: next.displayName,
          provider: signedIn.provider,
        });
      } else {
        previousUid.current = null;
        userRef.current = null;
        setUser(null);
        resetFeatureFlags();
        analytics.reset();
      }
      setLoading(false);
    };
    const stop = identityProvider().onAuthStateChanged(
      (next) => {
        queue = queue
          .then(() => report(next))
          .catch((cause: unknown) => {
            console.error('Auth state change error:', cause);
          });
      },
      (cause) => {
        if (!active) return;
        console.error('Auth state change error:', cause);
        setError(cause.message);
        setLoading(false);
      },
    );
    return () => {
      active = false;
      stop();
    };
  }, [wipe]);

  const storeInvite = useCallback((token: string) => {
    console.log('[Invite] Storing invite token to state and localStorage');
    storePendingInvite(token);
    setPendingInvite(token);
  }, []);

  // The invite waiting for the user's answer, with the organisation it leads to.
  const [askingToJoin, setAskingToJoin] = useState<{ token: string; organization: string } | null>(
    null,
  );

  const forgetInvite = useCallback((token: string) => {
    clearPendingInvite();
    setPendingInvite((pending) => (pending === token ? null : pending));
    removeInviteFromAddress();
  }, []);

  const inviteFailed = useCallback(
    (token: string, cause: unknown) => {
      console.error('[Invite] Failed to accept invite:', cause);
      console.error('[Invite] Error details:', {
        message: errorMessage(cause),
        response: cause instanceof NetworkRequesterError ? cause.data : undefined,
      });
      forgetInvite(token);
      toastError('Failed to accept invitation');
    },
    [forgetInvite],
  );

  // One attempt per key: the user is asked first (a link alone never joins anyone to an
  // organisation); afterwards the key is gone from memory, storage and the address.
  const accept = useCallback(
    async (token: string) => {
      if (triedInvites.current.has(token)) return;
      triedInvites.current.add(token);
      console.log('[Invite] Looking up invite:', invitePreview(token));
      try {
        const details = await queryClient.fetchQuery(inviteDetailsQuery(token));
        setAskingToJoin({ token, organization: details.organizationName || 'this organization' });
      } catch (cause) {
        inviteFailed(token, cause);
      }
    },
    [queryClient, inviteFailed],
  );

  const join = useCallback(
    async (token: string) => {
      setAskingToJoin(null);
      console.log('[Invite] Attempting invite accept with token:', invitePreview(token));
      try {
        const response = await acceptInvite(token);
        console.log('[Invite] API response:', response);
        forgetInvite(token);
        console.log('[Invite] Invite accepted successfully');
        toastSuccess('Invitation accepted');
        await queryClient.invalidateQueries();
        console.log('[Invite] Queries invalidated, data refreshed');
      } catch (cause) {
        inviteFailed(token, cause);
      }
    },
    [acceptInvite, queryClient, forgetInvite, inviteFailed],
  );

  const decline = useCallback(
    (token: string) => {
      setAskingToJoin(null);
      console.log('[Invite] Invite declined:', invitePreview(token));
      forgetInvite(token);
    },
    [forgetInvite],
  );

  useEffect(() => {
    console.log('[Invite] Checking URL on mount:', withoutQuery(window.location.href));
    const fromUrl = findInviteToken(window.location.href);
    console.log('[Invite] Token from URL:', fromUrl ? invitePreview(fromUrl) : null);
    if (fromUrl) {
      console.log('[Invite] Found invite token in URL');
      console.log('[Invite] Found token in URL on mount, storing');
      console.log('[Invite] Storing invite token to state and localStorage');
      storePendingInvite(fromUrl);
    } else if (readPendingInvite()) {
      console.log('[Invite] Found token in localStorage, restoring');
    }
  }, []);

  useEffect(() => {
    if (!user || !pendingInvite || triedInvites.current.has(pendingInvite)) return;
    console.log('[Invite] User available with pending token, accepting invite');
    void accept(pendingInvite);
  }, [user, pendingInvite, accept]);

  useEffect(() => {
    const stopStored = onInPage<{ token?: unknown } | undefined>(
      InPageEvents.INVITE_TOKEN_STORED,
      (detail) => {
        const token = typeof detail?.token === 'string' ? detail.token : null;
        if (!token) return;
        if (userRef.current) void accept(token);
        else setPendingInvite(token);
      },
    );
    const lookAgain = () => {
      const token = findInviteToken(window.location.href);
      if (!token || triedInvites.current.has(token)) return;
      console.log('[Invite] Found invite token in URL');
      if (userRef.current) void accept(token);
      else storeInvite(token);
    };
    window.addEventListener('popstate', lookAgain);
    window.addEventListener('hashchange', lookAgain);
    window.addEventListener('focus', lookAgain);
    return () => {
      stopStored();
      window.removeEventListener('popstate', lookAgain);
      window.removeEventListener('hashchange', lookAgain);
      window.removeEventListener('focus', lookAgain);
    };
  }, [accept, storeInvite]);

  const completeLinkSignIn = useCallback(
    async (token: string, uid: string | null) => {
      console.log('🔐 Extracted token: (present, not shown)');
      console.log('🔐 Extracted uid:', uid);
      console.log('🔐 Signing in with custom token from deep link...');
      try {
        await identityProvider().signInWithCustomToken(token);
        console.log('✅ Successfully signed in via deep link!');
        analytics.trackAuth(AnalyticsEvents.AUTH_LOGIN_SUCCESS, {
          provider: 'google',
          method: 'deep_link',
        });
        toastSuccess('Signed in successfully');
      } catch (cause) {
        console.error('Deep link auth error:', cause);
        showFailure(cause, 'Failed to complete sign-in');
      }
    },
    [showFailure],
  );

  // Links reach the desktop three ways: the plugin's report of a link opened while the app
  // runs, a second launch that forwards its link, and the link the app was started with.
  useEffect(() => {
    if (!isDesktop()) {
      console.log('🌐 Running in browser mode - skipping deep link listeners');
      return;
    }
    let active = true;
    const stops: UnlistenFn[] = [];
    const handle = (url: unknown, source: DeepLinkSource) => {
      if (!active || typeof url !== 'string' || url === '') return;
      console.log(`🔗 Deep link received (${source}):`, withoutQuery(url));
      const waiting = linkWaitUntil.current > Date.now();
      const action = classifyDeepLink(url, waiting);
      switch (action.kind) {
        case 'sign-in':
          console.log('🔗 Processing auth deep link:', withoutQuery(url));
          console.log('🔐 Parsing deep link URL:', withoutQuery(url));
          // One link per sign-in: the same link forwarded twice signs in once.
          linkWaitUntil.current = 0;
          void completeLinkSignIn(action.token, action.uid);
          break;
        case 'auth-without-token':
          console.log('🔗 Processing auth deep link:', withoutQuery(url));
          console.log('❌ No token in deep link');
          break;
        case 'auth-unrequested':
          console.warn(
            '🔗 Ignoring auth deep link: no sign-in is waiting for it:',
            withoutQuery(url),
          );
          break;
        case 'invite':
          console.log('🔗 Captured invite token from deep link');
          storeInvite(action.token);
          break;
        default:
          console.log('🔗 Ignoring non-auth deep link:', withoutQuery(url));
      }
    };
    const keep = (stop: UnlistenFn) => {
      if (active) stops.push(stop);
      else void stop();
      return active;
    };
    void (async () => {
      try {
        const plugin = await listen<string[] | null>('deep-link://new-url', (urls) =>
          handle(urls?.[0], 'plugin'),
        );
        if (!keep(plugin)) return;
        const forwarded = await listen<string>('deep-link-received', (url) =>
          handle(url, 'single-instance'),
        );
        if (!keep(forwarded)) return;
      } catch (cause) {
        console.error('Error registering deep link listeners:', cause);
      }
      try {
        const launch = await invoke<string[] | null>('plugin:deep-link|get_current');
        const first = launch?.[0];
        if (first) {
          console.log('App opened via deep link:', withoutQuery(first));
          handle(first, 'initial-launch');
        }
      } catch (cause) {
        console.error('Error checking initial deep link:', cause);
      }
    })();
    return () => {
      active = false;
      for (const stop of stops) void stop();
    };
  }, [completeLinkSignIn, storeInvite]);

  const signInWith = useCallback(
    async (provider: OAuthProviderName) => {
      const label = providerLabel(provider);
      const method = isDesktop() ? 'deep_link' : 'popup';
      setError(null);
      analytics.trackAuth(AnalyticsEvents.AUTH_LOGIN_STARTED, { provider, method });
      try {
        if (isDesktop()) {
          console.log(`Starting ${label} sign-in in system browser...`);
          const authUrl = await startDesktopSignIn(provider);
          console.log('Opening system browser:', withoutQuery(authUrl));
          linkWaitUntil.current = Date.now() + SIGN_IN_LINK_WAIT_MS;
          try {
            await openUrlWithSystem(authUrl);
          } catch (cause) {
            linkWaitUntil.current = 0;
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
    [showFailure, startDesktopSignIn],
  );

  const signOut = useCallback(async () => {
    setError(null);
    analytics.trackAuth(AnalyticsEvents.AUTH_LOGOUT);
    linkWaitUntil.current = 0;
    try {
      emitInPage(InPageEvents.AUTH_LOGOUT);
      await wipe();
      userRef.current = null;
      setUser(null);
      await identityProvider().signOut();
      toastSuccess('Signed out successfully');
    } catch (cause) {
      console.error('Sign out error:', cause);
      showFailure(cause, 'Failed to sign out');
      throw cause;
    }
  }, [wipe, showFailure]);

  useHostEvent('menu-logout', () => {
    console.log('Menu logout triggered');
    signOut().catch(() => {});
  });

  const value = useMemo<AuthContextValue>(
    () => ({
      user,
      loading,
      error,
      signInWithGoogle: () => signInWith('google'),
      signInWithApple: () => signInWith('apple'),
      signOut,
    }),
    [user, loading, error, signInWith, signOut],
  );
  return (
    <AuthContext.Provider value={value}>
      {children}
      {askingToJoin && user && (
        <JoinOrganizationDialog
          organizationName={askingToJoin.organization}
          onJoin={() => void join(askingToJoin.token)}
          onDecline={() => decline(askingToJoin.token)}
        />
      )}
    </AuthContext.Provider>
  );
}
