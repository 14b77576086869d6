// Follows the identity provider's account state. Every way a session ends here runs the
// same wipe: Log Out, the provider reporting nobody (the service ended the session, now or
// while the app was closed) and another user than the one whose data is kept. Reports and
// sign-outs are handled one after another, and a user is handed out only once the data
// kept here is theirs or gone, so no screen reads another user's rows. A wipe that fails
// is tried again a few times; when it still fails, nobody is signed in and the user is
// told so, with a retry.
import { useCallback, useEffect, useRef, useState, type MutableRefObject } from 'react';
import { analytics } from '../../../lib/analytics/analytics';
import { identifyFeatureFlagUser, resetFeatureFlags } from '../../../lib/analytics/feature-flags';
import type { SignedInUser } from '../../../lib/auth/useAuth';
import { identityProvider, type IdentityUser } from '../../../lib/identity';
import { emitInPage, InPageEvents } from '../../../lib/in-page-events';
import {
  localDataKeptFor,
  localDataOwner,
  setLocalDataOwner,
} from '../../../lib/session/local-data-owner';
import { toastError } from '../../../lib/toast';
import { untilWiped, type WipeScope } from '../lib/local-data-wipe';
import { errorMessage, toSignedInUser } from '../lib/signed-in-user';

export const WIPE_FAILED_TEXT =
  "Couldn't remove the previous account's data from this computer, so you are not signed in. Try again in a moment.";

export interface SessionUser {
  user: SignedInUser | null;
  /** The same user, for callbacks that must not wait for a render. */
  userRef: MutableRefObject<SignedInUser | null>;
  loading: boolean;
  error: string | null;
  setError: (error: string | null) => void;
  /** The failure's message (else `fallback`) as the provider's error and an error toast. */
  showFailure: (cause: unknown, fallback: string) => string;
  /**
   * Log Out: forgets the signed-in user, signs the provider out and wipes their data. The
   * provider goes first, so a sign-in made on the sign-in page while the wipe runs stands.
   */
  endSession: () => Promise<void>;
  /** Set while a sign-in waits for a wipe that kept failing: tries it again. */
  retryWipe: (() => void) | null;
}

/** The wipe answers whether every store was emptied. */
export function useSessionUser(wipe: (scope?: WipeScope) => Promise<boolean>): SessionUser {
  const [user, setUser] = useState<SignedInUser | null>(null);
  const [retryWipe, setRetryWipe] = useState<(() => void) | null>(null);
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState<string | null>(null);
  const userRef = useRef<SignedInUser | null>(null);
  const turns = useRef<Promise<void>>(Promise.resolve());
  // Set by Log Out, whose wipe has run: the provider's report of nobody that follows it
  // does not run it again (a wipe that failed is tried by the next session instead).
  const loggedOut = useRef(false);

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
  // while they are emptied; listeners stop writing before that too.
  const leaveSession = useCallback(() => {
    forgetUser();
    emitInPage(InPageEvents.AUTH_LOGOUT);
  }, [forgetUser]);

  // A wipe that failed somewhere keeps the owner named, so the next session that is not
  // theirs tries again.
  const wipeAll = useCallback(async (): Promise<boolean> => {
    const wiped = await untilWiped(() => wipe());
    if (wiped) setLocalDataOwner(null);
    return wiped;
  }, [wipe]);

  const wipeKeptData = useCallback(async (): Promise<boolean> => {
    leaveSession();
    return wipeAll();
  }, [leaveSession, wipeAll]);

  // Rows kept before owners were recorded: nobody's to read, so gone before anyone does.
  const wipeOwnerlessRows = useCallback(async (): Promise<boolean> => {
    const wiped = await untilWiped(() => wipe('rows'));
    if (wiped) setLocalDataOwner(null);
    return wiped;
  }, [wipe]);

  const endSession = useCallback(
    () =>
      inTurn(async () => {
        leaveSession();
        // The provider's report of nobody waits for this turn; a failed sign-out still wipes.
        let failure: { cause: unknown } | null = null;
        try {
          await identityProvider().signOut();
        } catch (cause) {
          failure = { cause };
        }
        await wipeAll();
        loggedOut.current = true;
        if (failure) throw failure.cause;
      }),
    [inTurn, leaveSession, wipeAll],
  );

  useEffect(() => {
    let active = true;
    // The data kept here made ready for `uid`: wiped unless it is theirs or nobody's.
    const keepFor = async (uid: string): Promise<boolean> => {
      if (localDataKeptFor(uid) || localDataKeptFor(null)) return true;
      const owner = localDataOwner();
      if (owner === null) {
        console.log('Auth: data kept here has no recorded owner — clearing it');
        return wipeOwnerlessRows();
      }
      console.log('Auth: user changed from', owner, 'to', uid, '— clearing stale data');
      return wipeKeptData();
    };
    const report = async (next: IdentityUser | null) => {
      if (!active) return;
      setRetryWipe(null);
      const afterLogOut = loggedOut.current;
      loggedOut.current = false;
      if (next) {
        const ready = await keepFor(next.uid);
        if (!active) return;
        if (!ready) {
          console.error('Auth: the previous data could not be removed; nobody is signed in');
          forgetUser();
          setError(WIPE_FAILED_TEXT);
          setRetryWipe(() => () => {
            inTurn(() => report(identityProvider().currentUser())).catch((cause: unknown) => {
              console.error('Auth state change error:', cause);
            });
          });
          setLoading(false);
          return;
        }
        setLocalDataOwner(next.uid);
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
        const owner = localDataOwner();
        if (owner !== null && !afterLogOut) {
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
  }, [inTurn, wipeKeptData, wipeOwnerlessRows, forgetUser]);

  return { user, userRef, loading, error, setError, showFailure, endSession, retryWipe };
}
