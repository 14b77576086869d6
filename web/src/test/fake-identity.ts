// Test support: an identity provider whose reports the test sends, with its sign-in calls
// as mocks that sign the given user in.
import { vi } from 'vitest';
import type { IdentityProvider, IdentityUser } from '../lib/identity';

export function identityUser(uid: string, overrides: Partial<IdentityUser> = {}): IdentityUser {
  return {
    uid,
    email: `${uid}@example.com`,
    displayName: uid,
    photoURL: null,
    providerIds: ['google.com'],
    getIdToken: () => Promise.resolve(`token-of-${uid}`),
    ...overrides,
  };
}

/** Starts with `initial` (reported on subscription); `report` sends a change to every listener. */
export function createFakeIdentity(initial: IdentityUser | null = null) {
  let current = initial;
  const listeners = new Set<(user: IdentityUser | null) => void>();
  const report = (user: IdentityUser | null) => {
    current = user;
    for (const listener of listeners) listener(user);
  };
  const provider = {
    currentUser: () => current,
    onAuthStateChanged: vi.fn<IdentityProvider['onAuthStateChanged']>((next) => {
      listeners.add(next);
      queueMicrotask(() => next(current));
      return () => listeners.delete(next);
    }),
    signInWithCustomToken: vi.fn<IdentityProvider['signInWithCustomToken']>((token) => {
      const user = identityUser(token.replace(/^custom-/, ''));
      report(user);
      return Promise.resolve(user);
    }),
    signInWithPopup: vi.fn<IdentityProvider['signInWithPopup']>(() =>
      Promise.reject(new Error('No popup in tests')),
    ),
    signOut: vi.fn<IdentityProvider['signOut']>(() => {
      report(null);
      return Promise.resolve();
    }),
  } satisfies IdentityProvider;
  return { provider, report };
}

/**
 * Signs `uid` in for the code under test with a token the stand-in issued, so that its
 * requests reach the stand-in as that user's. The identity module is loaded here, after the
 * test has pointed the service address at the stand-in.
 */
export async function signInWithToken(uid: string, token: string): Promise<void> {
  const { setIdentityProvider } = await import('../lib/identity');
  const user = identityUser(uid, {
    email: null,
    displayName: null,
    getIdToken: () => Promise.resolve(token),
  });
  setIdentityProvider({ ...createFakeIdentity().provider, currentUser: () => user });
}

/**
 * Signs `uid` in and records the data kept here as theirs, as a session does once any wipe
 * it needed is over; `reader` (when another user) is signed in instead, with `uid` still the owner.
 */
export async function keepLocalDataFor(uid: string, reader: string | null = uid): Promise<void> {
  const [{ setIdentityProvider }, { setLocalDataOwner }] = await Promise.all([
    import('../lib/identity'),
    import('../lib/session/local-data-owner'),
  ]);
  setIdentityProvider(createFakeIdentity(reader === null ? null : identityUser(reader)).provider);
  setLocalDataOwner(uid);
}
