// What a link handed to the app by the system asks for. Links are outside input: only
// the app's own scheme with the host "auth" signs in, and the token is never logged.
import { findInviteToken } from './invites';

/** How long a desktop sign-in waits for its link: the sign-in page gives up after as long. */
export const SIGN_IN_LINK_WAIT_MS = 60_000;

export type DeepLinkSource = 'plugin' | 'single-instance' | 'initial-launch';

export type DeepLinkAction =
  /** An auth link that a sign-in started from this app is waiting for. */
  | { kind: 'sign-in'; token: string; uid: string | null }
  | { kind: 'auth-without-token' }
  /** An auth link nobody asked for: signing in with it would put the user in someone else's account. */
  | { kind: 'auth-unrequested' }
  | { kind: 'invite'; token: string }
  | { kind: 'ignore' };

function parse(url: string): URL | null {
  try {
    return new URL(url);
  } catch {
    return null;
  }
}

/** `awaitingSignIn`: a desktop sign-in started here is waiting for its link. */
export function classifyDeepLink(url: string, awaitingSignIn: boolean): DeepLinkAction {
  const parsed = parse(url);
  if (parsed?.protocol === 'tolvek:' && parsed.host === 'auth' && /^\/?$/.test(parsed.pathname)) {
    if (!awaitingSignIn) return { kind: 'auth-unrequested' };
    const token = parsed.searchParams.get('token');
    if (!token) return { kind: 'auth-without-token' };
    return { kind: 'sign-in', token, uid: parsed.searchParams.get('uid') || null };
  }
  const invite = findInviteToken(url);
  return invite ? { kind: 'invite', token: invite } : { kind: 'ignore' };
}
