// Follows the identity provider's account state. Reports are handled one after another,
// so that a change of user has wiped the previous user's data before the new user's
// screens start filling it again.
import { useCallback, useEffect, useRef, useState, type MutableRefObject } from 'react';
import { analytics } from '../../../lib/analytics/analytics';
import { identifyFeatureFlagUser, resetFeatureFlags } from '../../../lib/analytics/feature-flags';
import type { SignedInUser } from '../../../lib/auth/useAuth';
import { identityProvider, type IdentityUser } from '../../../lib/identity';
import { emitInPage, InPageEvents } from '../../../lib/in-page-events';
import { toastError } from '../../../lib/toast';
import { errorMessage, toSignedInUser } from '../lib/signed-in-user';

export interface SessionUser {
  user: SignedInUser | null;
  /** The same user, for callbacks that must not wait for a render. */
  userRef: MutableRefObject<SignedInUser | null>;
  loading: boolean;
  error: string | null;
  setError: (error: string | null) => void;
  /** The failure's message (else `fallback`) as the provider's error and an error toast. */
  showFailure: (cause: unknown, fallback: string) => string;
  /** Forgets the user at once, before the provider confirms the sign-out. */
  forgetUser: () => void;
}

export function useSessionUser(wipe: () => Promise<void>): SessionUser {
  const [user, setUser] = useState<SignedInUser | null>(null);
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState<string | null>(null);
  const userRef = useRef<SignedInUser | null>(null);
  const previousUid = useRef<string | null>(null);

  const showFailure = useCallback((cause: unknown, fallback: string): string => {
    const message = errorMessage(cause) ?? fallback;
    setError(message);
    toastError(message);
    return message;
  }, []);

  const forgetUser = useCallback(() => {
    userRef.current = null;
    setUser(null);
  }, []);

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

  return { user, userRef, loading, error, setError, showFailure, forgetUser };
}
