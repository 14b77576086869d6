// Watches a Google or Apple sign-in that runs in the system browser: it ends when the
// account state reports a user or why none could be signed in, after 60 s without either
// (with a message), or 5 s after the user came back to the app without finishing
// (quietly). In a browser the popup's own outcome ends it.
import { useCallback, useEffect, useRef, useState } from 'react';
import type { OAuthProviderName } from '../../../lib/identity';
import { isDesktop } from '../../../platform/host';
import { SIGN_IN_LINK_WAIT_MS } from '../lib/deep-links';
import { useAuth } from '../../../lib/auth/useAuth';
import { errorMessage } from '../lib/signed-in-user';

export const OAUTH_MAX_WAIT_MS = SIGN_IN_LINK_WAIT_MS;
export const OAUTH_RETURN_WAIT_MS = 5_000;

export function useDesktopOAuthSignIn() {
  const { user, error, signInWithGoogle, signInWithApple } = useAuth();
  const [signingIn, setSigningInState] = useState<OAuthProviderName | null>(null);
  const [localError, setLocalError] = useState<string | null>(null);
  const signingInRef = useRef<OAuthProviderName | null>(null);
  const maxTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const returnTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  const setSigningIn = useCallback((provider: OAuthProviderName | null) => {
    signingInRef.current = provider;
    setSigningInState(provider);
  }, []);

  const stopTimers = useCallback(() => {
    clearTimeout(maxTimer.current);
    clearTimeout(returnTimer.current);
    maxTimer.current = undefined;
    returnTimer.current = undefined;
  }, []);

  const resetSigningIn = useCallback(() => {
    setSigningIn(null);
    stopTimers();
  }, [setSigningIn, stopTimers]);

  const handleOAuthSignIn = useCallback(
    async (provider: OAuthProviderName) => {
      setLocalError(null);
      setSigningIn(provider);
      stopTimers();
      if (isDesktop()) {
        maxTimer.current = setTimeout(() => {
          if (!signingInRef.current) return;
          console.log('OAuth max timeout reached');
          setLocalError('Sign-in timed out. Please try again.');
          resetSigningIn();
        }, OAUTH_MAX_WAIT_MS);
      }
      try {
        await (provider === 'google' ? signInWithGoogle() : signInWithApple());
        if (!isDesktop()) resetSigningIn();
      } catch (cause) {
        console.error(`${provider} sign-in failed:`, cause);
        setLocalError(
          errorMessage(cause) ??
            `Failed to start ${provider} sign-in. Check that the backend is running.`,
        );
        resetSigningIn();
      }
    },
    [signInWithGoogle, signInWithApple, setSigningIn, stopTimers, resetSigningIn],
  );

  // Coming back from the browser without a finished sign-in gives the buttons back soon.
  useEffect(() => {
    if (!signingIn || !isDesktop()) return;
    const onFocus = () => {
      clearTimeout(returnTimer.current);
      returnTimer.current = setTimeout(() => {
        if (!signingInRef.current) return;
        console.log('OAuth timeout: user returned but no auth callback received');
        resetSigningIn();
      }, OAUTH_RETURN_WAIT_MS);
    };
    window.addEventListener('focus', onFocus);
    return () => window.removeEventListener('focus', onFocus);
  }, [signingIn, resetSigningIn]);

  // A user, or the account state's reason why nobody could be signed in (the previous
  // account's data could not be removed), ends the wait for the link.
  useEffect(() => {
    if ((user || error) && signingInRef.current) resetSigningIn();
  }, [user, error, resetSigningIn]);

  useEffect(() => stopTimers, [stopTimers]);

  return { signingIn, localError, handleOAuthSignIn, resetSigningIn };
}
