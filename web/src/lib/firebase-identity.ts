// The identity provider behind the interface's adapter: one app instance of the
// provider's web library (the change feed shares it), its authentication client kept in
// the web view's storage so a user stays signed in across restarts, and, when the build
// names one, the emulator address (the local stand-in) in place of the real provider.
import { initializeApp, type FirebaseApp } from 'firebase/app';
import {
  browserLocalPersistence,
  browserPopupRedirectResolver,
  browserSessionPersistence,
  connectAuthEmulator,
  GoogleAuthProvider,
  indexedDBLocalPersistence,
  initializeAuth,
  OAuthProvider,
  onAuthStateChanged,
  signInWithCustomToken,
  signInWithPopup,
  signOut,
  type AuthProvider,
  type User,
} from 'firebase/auth';
import type { IdentityProvider, IdentityUser, OAuthProviderName } from './identity';
import { identityError, plainFailures } from './identity-errors';

const SIGN_OUT_FAILED_TEXT = 'Sign-out failed. Please try again.';
const ACCOUNT_STATE_FAILED_TEXT = 'Could not check your account. Please sign in again.';

export interface IdentitySettings {
  apiKey: string;
  authDomain: string;
  projectId: string;
  storageBucket: string;
  messagingSenderId: string;
  appId: string;
  measurementId: string;
  /** The emulator's origin; empty for the real provider. */
  emulatorUrl: string;
}

let sharedApp: FirebaseApp | null = null;

/** The provider's app instance, for the change feed; null until the identity is configured. */
export function identityApp(): FirebaseApp | null {
  return sharedApp;
}

function toIdentityUser(user: User): IdentityUser {
  return {
    uid: user.uid,
    email: user.email,
    displayName: user.displayName,
    photoURL: user.photoURL,
    providerIds: user.providerData.map((info) => info.providerId),
    getIdToken: (forceRefresh) => user.getIdToken(forceRefresh),
  };
}

function oauthProvider(name: OAuthProviderName): AuthProvider {
  if (name === 'google') {
    const google = new GoogleAuthProvider();
    google.setCustomParameters({ prompt: 'select_account' });
    return google;
  }
  const apple = new OAuthProvider('apple.com');
  apple.addScope('email');
  apple.addScope('name');
  return apple;
}

/**
 * Connects the page to its session storage before the provider's library starts. On start
 * the library tries each store it may keep the user in, and the session store comes last:
 * WebKit connects a page to its session storage on first use, synchronously, through the
 * same queue that is by then creating the library's IndexedDB databases on disk, so that
 * first use would hold the page (15-70 ms) until they were made.
 */
function connectSessionStorage(): void {
  try {
    void window.sessionStorage.length;
  } catch {
    // No session storage here: the library finds that out for itself and does without.
  }
}

export function createFirebaseIdentity(settings: IdentitySettings): IdentityProvider {
  const { emulatorUrl, ...options } = settings;
  connectSessionStorage();
  const app = initializeApp(options);
  // Local storage first: the library watches it through storage events, where its IndexedDB
  // store is polled every 800 ms for as long as the app runs, hidden or not. A user kept in
  // IndexedDB by an earlier version is moved over at start. No popup helper: it fetches the
  // provider's frame script from the network at start, and only the browser's popup sign-in
  // needs it (it is handed to that call alone).
  const auth = initializeAuth(app, {
    persistence: [browserLocalPersistence, indexedDBLocalPersistence, browserSessionPersistence],
  });
  if (emulatorUrl) connectAuthEmulator(auth, emulatorUrl, { disableWarnings: true });
  sharedApp = app;

  return {
    currentUser: () => (auth.currentUser ? toIdentityUser(auth.currentUser) : null),
    onAuthStateChanged: (next, error) =>
      onAuthStateChanged(
        auth,
        (user) => next(user ? toIdentityUser(user) : null),
        error &&
          ((cause) => error(identityError('Account state', cause, ACCOUNT_STATE_FAILED_TEXT))),
      ),
    signInWithCustomToken: (token) =>
      plainFailures('Sign-in with token', async () =>
        toIdentityUser((await signInWithCustomToken(auth, token)).user),
      ),
    signInWithPopup: (provider) =>
      plainFailures(`Sign-in with ${provider}`, async () =>
        toIdentityUser(
          (await signInWithPopup(auth, oauthProvider(provider), browserPopupRedirectResolver)).user,
        ),
      ),
    signOut: () => plainFailures('Sign-out', () => signOut(auth), SIGN_OUT_FAILED_TEXT),
  };
}
