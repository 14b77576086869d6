import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

const steps: string[] = [];

vi.mock('firebase/app', () => ({
  initializeApp: vi.fn(() => {
    steps.push('library starts');
    return {};
  }),
}));
vi.mock('firebase/auth', () => ({
  browserLocalPersistence: {},
  browserPopupRedirectResolver: {},
  browserSessionPersistence: {},
  connectAuthEmulator: vi.fn(),
  GoogleAuthProvider: vi.fn(),
  indexedDBLocalPersistence: {},
  initializeAuth: vi.fn(() => ({ currentUser: null })),
  OAuthProvider: vi.fn(),
  onAuthStateChanged: vi.fn(),
  signInWithCustomToken: vi.fn(),
  signInWithPopup: vi.fn(),
  signOut: vi.fn(),
}));

const { createFirebaseIdentity } = await import('./firebase-identity');

const settings = {
  apiKey: 'key',
  authDomain: 'example.com',
  projectId: 'p',
  storageBucket: 'b',
  messagingSenderId: 'm',
  appId: 'a',
  measurementId: 'g',
  emulatorUrl: '',
};

function sessionStorageThat(use: () => Storage) {
  vi.spyOn(window, 'sessionStorage', 'get').mockImplementation(use);
}

beforeEach(() => {
  steps.length = 0;
});
afterEach(() => {
  vi.restoreAllMocks();
});

describe('createFirebaseIdentity', () => {
  it('uses the session storage before the library starts', () => {
    const storage = window.sessionStorage;
    sessionStorageThat(() => {
      steps.push('session storage used');
      return storage;
    });
    createFirebaseIdentity(settings);
    expect(steps[0]).toBe('session storage used');
    expect(steps).toContain('library starts');
  });

  it('starts where the page has no session storage', () => {
    sessionStorageThat(() => {
      throw new DOMException('The operation is insecure.', 'SecurityError');
    });
    expect(createFirebaseIdentity(settings).currentUser()).toBeNull();
  });
});

describe('failures of the identity library', () => {
  const failure = (code: string) =>
    Object.assign(new Error(`Firebase: Error (${code}).`), { code, name: 'FirebaseError' });

  it.each([
    ['auth/internal-error', 'Sign-in failed. Please try again.'],
    [
      'auth/network-request-failed',
      'Could not reach the sign-in service. Check your connection and try again.',
    ],
    ['auth/invalid-custom-token', 'This sign-in link is no longer valid. Please sign in again.'],
  ])('reads %s to the user as a plain sentence and keeps the code', async (code, text) => {
    const auth = await import('firebase/auth');
    vi.mocked(auth.signInWithCustomToken).mockRejectedValueOnce(failure(code));
    const logged = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const thrown = (await createFirebaseIdentity(settings)
      .signInWithCustomToken('t')
      .catch((cause: unknown) => cause)) as Error & { code?: string };
    expect(thrown).toMatchObject({ message: text, code });
    expect(thrown.message).not.toContain('Firebase');
    expect(logged.mock.calls.map(([line]) => String(line)).join('\n')).toContain(code);
  });

  it('finds the code in the text of a failure without one, and says so on sign-out', async () => {
    const auth = await import('firebase/auth');
    vi.mocked(auth.signOut).mockRejectedValueOnce(new Error('Firebase: Error (auth/internal).'));
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    await expect(createFirebaseIdentity(settings).signOut()).rejects.toMatchObject({
      message: 'Sign-out failed. Please try again.',
      code: 'auth/internal',
    });
  });
});
