// What a link handed to the app by the system asks for. Links are outside input: only
// the app's own scheme with the host "auth" signs in, only while a sign-in started here
// waits for it, and only when it carries that sign-in's one-time state; the token is
// never logged.
import { findInviteToken } from './invites';

/** How long a desktop sign-in waits for its link: the sign-in page gives up after as long. */
export const SIGN_IN_LINK_WAIT_MS = 60_000;

/** Shown when a sign-in link is refused: it could sign the user into another account. */
export const SIGN_IN_LINK_REFUSED =
  'This sign-in link does not belong to the sign-in you started. Please sign in again.';

export type DeepLinkSource = 'plugin' | 'single-instance' | 'initial-launch';

export type DeepLinkAction =
  /** The link of the sign-in that is waiting: its state is the one sent with it. */
  | { kind: 'sign-in'; token: string; uid: string | null }
  | { kind: 'auth-without-token' }
  /** An auth link nobody asked for: signing in with it would put the user in someone else's account. */
  | { kind: 'auth-unrequested' }
  /** An auth link without the waiting sign-in's state, or with another one. */
  | { kind: 'auth-wrong-state' }
  | { kind: 'invite'; token: string }
  | { kind: 'ignore' };

function parse(url: string): URL | null {
  try {
    return new URL(url);
  } catch {
    return null;
  }
}

/** `expectedState`: the one-time state of the desktop sign-in waiting for its link, else null. */
export function classifyDeepLink(url: string, expectedState: string | null): DeepLinkAction {
  const parsed = parse(url);
  if (parsed?.protocol === 'tolvek:' && parsed.host === 'auth' && /^\/?$/.test(parsed.pathname)) {
    if (!expectedState) return { kind: 'auth-unrequested' };
    if (parsed.searchParams.get('state') !== expectedState) return { kind: 'auth-wrong-state' };
    const token = parsed.searchParams.get('token');
    if (!token) return { kind: 'auth-without-token' };
    return { kind: 'sign-in', token, uid: parsed.searchParams.get('uid') || null };
  }
  const invite = findInviteToken(url);
  return invite ? { kind: 'invite', token: invite } : { kind: 'ignore' };
}

/** A fresh one-time state for a desktop sign-in: 128 random bits as hex. */
export function newSignInState(): string {
  const bytes = crypto.getRandomValues(new Uint8Array(16));
  return Array.from(bytes, (byte) => byte.toString(16).padStart(2, '0')).join('');
}
