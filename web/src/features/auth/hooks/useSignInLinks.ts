// tolvek:// links in the desktop. They reach the app three ways: the plugin's report of
// a link opened while the app runs, a second launch that forwards its link, and the link
// the app was started with. A sign-in link counts only while a sign-in started here waits
// for it; invite links are handed on.
import { useCallback, useEffect, useRef } from 'react';
import { withoutQuery } from '../../../lib/api/network-requester';
import { analytics } from '../../../lib/analytics/analytics';
import { AnalyticsEvents } from '../../../lib/analytics/events';
import { identityProvider } from '../../../lib/identity';
import { toastSuccess } from '../../../lib/toast';
import { invoke, isDesktop, listen, type UnlistenFn } from '../../../platform/host';
import { classifyDeepLink, SIGN_IN_LINK_WAIT_MS, type DeepLinkSource } from '../lib/deep-links';

export interface SignInLinks {
  /** A sign-in just sent the user to the system browser: its link may now arrive. */
  expectLink: () => void;
  /** No link is expected any more (the browser did not open, or the user signed out). */
  stopWaiting: () => void;
}

export function useSignInLinks(
  storeInvite: (token: string) => void,
  showFailure: (cause: unknown, fallback: string) => string,
): SignInLinks {
  // Until when a desktop sign-in started here waits for its tolvek://auth link (0: none).
  const linkWaitUntil = useRef(0);

  const expectLink = useCallback(() => {
    linkWaitUntil.current = Date.now() + SIGN_IN_LINK_WAIT_MS;
  }, []);
  const stopWaiting = useCallback(() => {
    linkWaitUntil.current = 0;
  }, []);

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

  return { expectLink, stopWaiting };
}
