// The identity provider's failures in the user's words. Its library reports them as
// "Firebase: Error (auth/internal-error)." and the like, which tells a user nothing; the
// code stays on the error (callers tell a closed popup by it) and in the log.

const TEXTS: Record<string, string> = {
  'auth/network-request-failed':
    'Could not reach the sign-in service. Check your connection and try again.',
  'auth/timeout': 'The sign-in service did not answer in time. Please try again.',
  'auth/too-many-requests': 'Too many sign-in attempts. Please wait a moment and try again.',
  'auth/user-disabled': 'This account has been disabled. Contact your administrator.',
  'auth/invalid-custom-token': 'This sign-in link is no longer valid. Please sign in again.',
  'auth/custom-token-mismatch': 'This sign-in link is no longer valid. Please sign in again.',
  'auth/user-token-expired': 'Your session has expired. Please sign in again.',
  'auth/requires-recent-login': 'Your session has expired. Please sign in again.',
  'auth/popup-closed-by-user': 'The sign-in window was closed before sign-in finished.',
  'auth/cancelled-popup-request': 'The sign-in window was closed before sign-in finished.',
  'auth/popup-blocked':
    'The sign-in window was blocked. Allow pop-ups for this page and try again.',
  'auth/account-exists-with-different-credential':
    'This e-mail address already signs in another way. Use the method you used before.',
};

export const SIGN_IN_FAILED_TEXT = 'Sign-in failed. Please try again.';

export class IdentityError extends Error {
  readonly code: string | undefined;

  constructor(message: string, code: string | undefined, cause: unknown) {
    super(message, { cause });
    this.name = 'IdentityError';
    this.code = code;
  }
}

function codeOf(cause: unknown): string | undefined {
  const code = (cause as { code?: unknown } | null)?.code;
  if (typeof code === 'string') return code;
  // Without a code of its own the library's text still carries one: "Error (auth/...)".
  const message = cause instanceof Error ? cause.message : '';
  return /\((auth\/[\w-]+)\)/.exec(message)?.[1];
}

/**
 * The failure as a sentence for the user (`fallback` for a code without one of its own),
 * its code kept; logged with the code.
 */
export function identityError(
  operation: string,
  cause: unknown,
  fallback = SIGN_IN_FAILED_TEXT,
): IdentityError {
  const code = codeOf(cause);
  console.error(`[Identity] ${operation} failed: ${code ?? 'no code'}`, cause);
  return new IdentityError((code && TEXTS[code]) || fallback, code, cause);
}

/** Runs the call, turning a failure into an `IdentityError`. */
export async function plainFailures<T>(
  operation: string,
  call: () => Promise<T>,
  fallback?: string,
): Promise<T> {
  try {
    return await call();
  } catch (cause) {
    throw identityError(operation, cause, fallback);
  }
}
