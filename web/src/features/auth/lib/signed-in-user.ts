// The identity provider's user as the app shows it, and the small readers of sign-in
// failures that the account hooks share.
import type { IdentityUser, OAuthProviderName } from '../../../lib/identity';
import type { SignedInUser } from '../../../lib/auth/useAuth';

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

export const providerLabel = (provider: OAuthProviderName) =>
  provider === 'google' ? 'Google' : 'Apple';

export function errorMessage(cause: unknown): string | undefined {
  return cause instanceof Error && cause.message ? cause.message : undefined;
}

export function errorCode(cause: unknown): string | undefined {
  const code = (cause as { code?: unknown } | null)?.code;
  return typeof code === 'string' ? code : undefined;
}
