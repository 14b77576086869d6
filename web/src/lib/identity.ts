// The identity provider as the interface needs it: who is signed in, their identity
// token, reports when that changes, and the sign-in calls. The provider is registered once
// at start (see firebase-identity.ts); until then nobody is signed in and no sign-in works.

export interface IdentityUser {
  uid: string;
  email: string | null;
  displayName: string | null;
  photoURL: string | null;
  /** Sign-in methods linked to the user, first one first (e.g. "google.com", "apple.com"). */
  providerIds: string[];
  /** The user's identity token; `forceRefresh` asks the provider for a newly issued one. */
  getIdToken(forceRefresh?: boolean): Promise<string>;
}

/** The providers a user can sign in with besides custom tokens. */
export type OAuthProviderName = 'google' | 'apple';

export interface IdentityProvider {
  currentUser: () => IdentityUser | null;
  /** Calls `next` with the user (or null) now and on every change; gives the function that stops it. */
  onAuthStateChanged: (
    next: (user: IdentityUser | null) => void,
    error?: (cause: Error) => void,
  ) => () => void;
  /** Signs in with a token the service issued (desktop links, e-mail codes). */
  signInWithCustomToken: (token: string) => Promise<IdentityUser>;
  /** Browser only: the provider's sign-in in a popup window. */
  signInWithPopup: (provider: OAuthProviderName) => Promise<IdentityUser>;
  signOut: () => Promise<void>;
}

const notConfigured = () => Promise.reject(new Error('Sign-in is not available in this build'));

const signedOut: IdentityProvider = {
  currentUser: () => null,
  onAuthStateChanged(next) {
    queueMicrotask(() => next(null));
    return () => {};
  },
  signInWithCustomToken: notConfigured,
  signInWithPopup: notConfigured,
  signOut: () => Promise.resolve(),
};

let current: IdentityProvider = signedOut;

export function setIdentityProvider(provider: IdentityProvider): void {
  current = provider;
}

export function identityProvider(): IdentityProvider {
  return current;
}
