// Holds the signed-in user and everything tied to the account session; each job is a
// hook of its own: the account state and the wipe when a session ends, invites,
// sign-in links, and signing in and out.
import { useMemo, type ReactNode } from 'react';
import { AuthContext, type AuthContextValue } from '../../../lib/auth/useAuth';
import { useAccountActions } from '../hooks/useAccountActions';
import { useInvites } from '../hooks/useInvites';
import { useLocalDataWipe } from '../hooks/useLocalDataWipe';
import { useSessionUser } from '../hooks/useSessionUser';
import { useSignInLinks } from '../hooks/useSignInLinks';
import { JoinOrganizationDialog } from './JoinOrganizationDialog';

export function AuthProvider({ children }: { children: ReactNode }) {
  const wipe = useLocalDataWipe();
  const session = useSessionUser(wipe);
  const { user, loading, error, retryWipe } = session;
  const invites = useInvites(user, session.userRef);
  const links = useSignInLinks(invites.storeInvite, session.showFailure);
  const { signInWith, signOut } = useAccountActions(session, links);

  const value = useMemo<AuthContextValue>(
    () => ({
      user,
      loading,
      error,
      retryLocalDataWipe: retryWipe,
      signInWithGoogle: () => signInWith('google'),
      signInWithApple: () => signInWith('apple'),
      signOut,
    }),
    [user, loading, error, retryWipe, signInWith, signOut],
  );
  const { askingToJoin, join, decline } = invites;
  return (
    <AuthContext.Provider value={value}>
      {children}
      {askingToJoin && user && (
        <JoinOrganizationDialog
          organizationName={askingToJoin.organization}
          onJoin={() => void join(askingToJoin.token)}
          onDecline={() => decline(askingToJoin.token)}
        />
      )}
    </AuthContext.Provider>
  );
}
