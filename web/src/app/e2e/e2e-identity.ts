// End-to-end builds only: a signed-in user whose tokens the test put on the page
// (window.__TOLVEK_E2E__) after the stand-in issued them. A forced refresh takes the next token.
import { setIdentityProvider, type IdentityUser } from '../../lib/identity';

interface E2eIdentity {
  user: { uid: string; email: string | null; displayName: string | null };
  tokens: string[];
}

declare global {
  /** What a test puts on, or reads from, the page; each test hook adds its member. */
  interface TolvekE2eHooks {
    identity?: E2eIdentity;
  }
  interface Window {
    __TOLVEK_E2E__?: TolvekE2eHooks;
  }
}

export function installE2eIdentity(): void {
  const identity = window.__TOLVEK_E2E__?.identity;
  if (!identity) return;
  let index = 0;
  const user: IdentityUser = {
    ...identity.user,
    photoURL: null,
    providerIds: ['google.com'],
    getIdToken: (forceRefresh) => {
      if (forceRefresh) index = Math.min(index + 1, identity.tokens.length - 1);
      const token = identity.tokens[index];
      return token ? Promise.resolve(token) : Promise.reject(new Error('No token'));
    },
  };
  const unavailable = () => Promise.reject(new Error('Not available with a test identity'));
  // Signed out for the rest of the page's life, as the provider would be.
  let current: IdentityUser | null = user;
  const listeners = new Set<(next: IdentityUser | null) => void>();
  setIdentityProvider({
    currentUser: () => current,
    onAuthStateChanged(next) {
      listeners.add(next);
      queueMicrotask(() => next(current));
      return () => listeners.delete(next);
    },
    signInWithCustomToken: unavailable,
    signInWithPopup: unavailable,
    signOut: () => {
      current = null;
      for (const listener of listeners) listener(null);
      return Promise.resolve();
    },
  });
}
