// The identity provider as the interface needs it: who is signed in, their identity
// token, and reports when that changes. The sign-in feature registers the real provider
// at start; until then nobody is signed in.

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

export interface IdentityProvider {
  currentUser(): IdentityUser | null;
  /** Calls `next` with the user (or null) now and on every change; gives the function that stops it. */
  onAuthStateChanged(
    next: (user: IdentityUser | null) => void,
    error?: (cause: Error) => void,
  ): () => void;
}

const signedOut: IdentityProvider = {
  currentUser: () => null,
  onAuthStateChanged(next) {
    queueMicrotask(() => next(null));
    return () => {};
  },
};

let current: IdentityProvider = signedOut;

export function setIdentityProvider(provider: IdentityProvider): void {
  current = provider;
}

export function identityProvider(): IdentityProvider {
  return current;
}
