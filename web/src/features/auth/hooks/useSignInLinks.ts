// tolvek:// links in the desktop. They reach the app three ways: the plugin's report of
// a link opened while the app runs, a second launch that forwards its link, and the link
// the app was started with. A sign-in link counts only while a sign-in started here waits
// for it, only with that sign-in's one-time state, and only once; any other is refused
// with a message. Invite links are handed on.
import { useCallback, useEffect, useRef } from 'react';
import { withoutQuery } from '../../../lib/api/network-requester';
import { analytics } from '../../../lib/analytics/analytics';
import { AnalyticsEvents } from '../../../lib/analytics/events';
import { identityProvider } from '../../../lib/identity';
import { toastError, toastSuccess } from '../../../lib/toast';
import { invoke, isDesktop, listen, type UnlistenFn } from '../../../platform/host';
import {
  classifyDeepLink,
  SIGN_IN_LINK_REFUSED,
  SIGN_IN_LINK_WAIT_MS,
  type DeepLinkSource,
} from '../lib/deep-links';

// A second launch reports its one link twice (forwarded, and through the plugin) within
// moments; a report of the link just used that comes this soon is that echo.
const ECHO_WINDOW_MS = 5_000;

interface WaitingSignIn {
  state: string;
  until: number;
}

export interface SignInLinks {
  /** A sign-in sent `state` with its request and the user to the browser: its link may now arrive. */
  expectLink: (state: string) => void;
  /** No link is expected any more (the browser did not open, or the user signed out). */
  stopWaiting: () => void;
}

export function useSignInLinks(
  storeInvite: (token: string) => void,
  showFailure: (cause: unknown, fallback: string) => string,
): SignInLinks {
  // The desktop sign-in started here that waits for its tolvek://auth link.
  const waiting = useRef<WaitingSignIn | null>(null);
  // The link that signed in last, and the one refused last, with when.
  const used = useRef<{ url: string; at: number } | null>(null);
  const refused = useRef<{ url: string; at: number } | null>(null);

  const expectLink = useCallback((state: string) => {
    waiting.current = { state, until: Date.now() + SIGN_IN_LINK_WAIT_MS };
  }, []);
  const stopWaiting = useCallback(() => {
    waiting.current = null;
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
      const now = Date.now();
      if (used.current?.url === url && now - used.current.at < ECHO_WINDOW_MS) {
        console.log('🔗 Ignoring the second report of the sign-in link just used');
        return;
      }
      if (refused.current?.url === url && now - refused.current.at < ECHO_WINDOW_MS) {
        console.log('🔗 Ignoring the second report of the sign-in link just refused');
        return;
      }
      const expected =
        waiting.current && waiting.current.until > now ? waiting.current.state : null;
      const action = classifyDeepLink(url, expected);
      switch (action.kind) {
        case 'sign-in':
          console.log('🔗 Processing auth deep link:', withoutQuery(url));
          console.log('🔐 Parsing deep link URL:', withoutQuery(url));
          // One link per sign-in: its state is spent.
          waiting.current = null;
          used.current = { url, at: now };
          void completeLinkSignIn(action.token, action.uid);
          break;
        case 'auth-without-token':
          console.log('🔗 Processing auth deep link:', withoutQuery(url));
          console.log('❌ No token in deep link');
          break;
        case 'auth-unrequested':
        case 'auth-wrong-state':
          console.warn(
            action.kind === 'auth-unrequested'
              ? '🔗 Refusing auth deep link: no sign-in is waiting for it:'
              : '🔗 Refusing auth deep link: not the state of the waiting sign-in:',
            withoutQuery(url),
          );
          refused.current = { url, at: now };
          // Told once, as a toast: the link came from outside, wherever the user is. It is
          // no failure of a sign-in of theirs, so the sign-in page does not repeat it.
          toastError(SIGN_IN_LINK_REFUSED);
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
  }, [completeLinkSignIn, storeInvite, showFailure]);

  return { expectLink, stopWaiting };
}
