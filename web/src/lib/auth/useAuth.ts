import { createContext, useContext } from 'react';

/** The signed-in user as every screen sees it. */
export interface SignedInUser {
  uid: string;
  email: string | null;
  displayName: string | null;
  photoURL: string | null;
  imageUrl: string | null;
  profileImageUrl: string | null;
  provider: 'google' | 'apple';
}

export interface AuthContextValue {
  user: SignedInUser | null;
  /** True until the identity provider first reports. */
  loading: boolean;
  error: string | null;
  /** Set while nobody could be signed in because the previous user's data is still here. */
  retryLocalDataWipe?: (() => void) | null;
  signInWithGoogle: () => Promise<void>;
  signInWithApple: () => Promise<void>;
  signOut: () => Promise<void>;
}

export const AuthContext = createContext<AuthContextValue | null>(null);

export function useAuth(): AuthContextValue {
  const value = useContext(AuthContext);
  if (!value) throw new Error('useAuth must be used within an AuthProvider');
  return value;
}
