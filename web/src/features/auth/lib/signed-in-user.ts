// The identity provider's user as the app shows it, and the small readers of sign-in
// failures that the account hooks share.
import type { IdentityUser, OAuthProviderName } from '../../../lib/identity';
import type { SignedInUser } from '../../../lib/auth/useAuth';
import { NetworkRequesterError } from '../../../lib/api/errors';
import { serviceFailureText } from '../../../lib/api/service-failure-text';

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

/** A failure as the sign-in page says it: a failed service call in the app's plain words. */
export function errorMessage(cause: unknown): string | undefined {
  if (cause instanceof NetworkRequesterError) return serviceFailureText(cause);
  return cause instanceof Error && cause.message ? cause.message : undefined;
}

export function errorCode(cause: unknown): string | undefined {
  const code = (cause as { code?: unknown } | null)?.code;
  return typeof code === 'string' ? code : undefined;
}
