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
