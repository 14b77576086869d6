// Holds the signed-in user as the identity provider reports it. Signing in and out,
// invites and the account wipe build on this provider.
import { useEffect, useMemo, useState, type ReactNode } from 'react';
import { identityProvider, type IdentityUser } from '../../../lib/identity';
import { AuthContext, type AuthContextValue, type SignedInUser } from '../hooks/useAuth';

export function toSignedInUser(user: IdentityUser): SignedInUser {
  return {
    uid: user.uid,
    email: user.email,
    displayName: user.displayName,
    photoURL: user.photoURL,
    imageUrl: user.photoURL,
    profileImageUrl: user.photoURL,
    provider: user.providerIds[0] === 'apple.com' ? 'apple' : 'google',
  };
}

const unavailable = () => Promise.reject(new Error('Sign-in is not available in this build'));

export function AuthProvider({ children }: { children: ReactNode }) {
  const [user, setUser] = useState<SignedInUser | null>(null);
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState<string | null>(null);

  useEffect(
    () =>
      identityProvider().onAuthStateChanged(
        (next) => {
          setUser(next ? toSignedInUser(next) : null);
          setError(null);
          setLoading(false);
        },
        (cause) => {
          console.error('Auth state change error:', cause);
          setError(cause.message);
          setLoading(false);
        },
      ),
    [],
  );

  const value = useMemo<AuthContextValue>(
    () => ({
      user,
      loading,
      error,
      signInWithGoogle: unavailable,
      signInWithApple: unavailable,
      signOut: unavailable,
    }),
    [user, loading, error],
  );
  return <AuthContext.Provider value={value}>{children}</AuthContext.Provider>;
}
