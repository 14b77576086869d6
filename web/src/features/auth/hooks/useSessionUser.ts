// Follows the identity provider's account state. Every way a session ends here runs the
// same wipe: Log Out, the provider reporting nobody (the service ended the session, now or
// while the app was closed) and another user than the one whose data is kept. Reports and
// sign-outs are handled one after another, and a user is handed out only once the data
// kept here is theirs or gone, so no screen reads another user's rows.
import { useCallback, useEffect, useRef, useState, type MutableRefObject } from 'react';
import { analytics } from '../../../lib/analytics/analytics';
import { identifyFeatureFlagUser, resetFeatureFlags } from '../../../lib/analytics/feature-flags';
import type { SignedInUser } from '../../../lib/auth/useAuth';
import { identityProvider, type IdentityUser } from '../../../lib/identity';
import { emitInPage, InPageEvents } from '../../../lib/in-page-events';
import { localDataOwner, setLocalDataOwner } from '../../../lib/session/local-data-owner';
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
  /** Wipes the signed-in user's data and forgets them, before the provider confirms it. */
  endSession: () => Promise<void>;
}

/** The wipe answers whether every store was emptied. */
export function useSessionUser(wipe: () => Promise<boolean>): SessionUser {
  const [user, setUser] = useState<SignedInUser | null>(null);
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState<string | null>(null);
  const userRef = useRef<SignedInUser | null>(null);
  const turns = useRef<Promise<void>>(Promise.resolve());

  const showFailure = useCallback((cause: unknown, fallback: string): string => {
    const message = errorMessage(cause) ?? fallback;
    setError(message);
    toastError(message);
    return message;
  }, []);

  const inTurn = useCallback((step: () => Promise<void>): Promise<void> => {
    const done = turns.current.then(step);
    turns.current = done.catch(() => undefined);
    return done;
  }, []);

  const forgetUser = useCallback(() => {
    userRef.current = null;
    setUser(null);
  }, []);

  // The screens of the session go first, so none of them reads or fetches into the stores
  // while they are emptied; listeners stop writing before that too. A wipe that failed
  // somewhere keeps the owner named, so the next session that is not theirs tries again.
  const wipeKeptData = useCallback(async () => {
    forgetUser();
    emitInPage(InPageEvents.AUTH_LOGOUT);
    if (await wipe()) setLocalDataOwner(null);
  }, [wipe, forgetUser]);

  const endSession = useCallback(() => inTurn(wipeKeptData), [inTurn, wipeKeptData]);

  useEffect(() => {
    let active = true;
    const report = async (next: IdentityUser | null) => {
      if (!active) return;
      const owner = localDataOwner();
      if (next) {
        if (owner !== null && owner !== next.uid) {
          console.log('Auth: user changed from', owner, 'to', next.uid, '— clearing stale data');
          await wipeKeptData();
          if (!active) return;
        }
        if (localDataOwner() === null) setLocalDataOwner(next.uid);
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
        if (owner !== null) {
          console.log('Auth: session of', owner, 'ended — clearing its data');
          await wipeKeptData();
          if (!active) return;
        }
        forgetUser();
        resetFeatureFlags();
        analytics.reset();
      }
      setLoading(false);
    };
    const stop = identityProvider().onAuthStateChanged(
      (next) => {
        inTurn(() => report(next)).catch((cause: unknown) => {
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
  }, [inTurn, wipeKeptData, forgetUser]);

  return { user, userRef, loading, error, setError, showFailure, endSession };
}
