// Organisation invites carried by links (?inviteid= or ?inviteId=): kept for 24 hours in
// local storage until a signed-in user can accept them.
export const INVITE_TOKEN_KEY = 'pendingInviteToken';
export const INVITE_EXPIRES_KEY = 'pendingInviteTokenExpiresAt';
export const INVITE_TTL_MS = 86_400_000;
const INVITE_KEYS = ['inviteid', 'inviteId'];

/** The first 8 characters, enough to tell invites apart in a log. */
export function invitePreview(token: string): string {
  return `${token.slice(0, 8)}...`;
}

// The query of the address itself, and the one a hash route carries after its "?".
function queries(url: URL): URLSearchParams[] {
  const hashQuery = url.hash.indexOf('?');
  const found = [url.searchParams];
  if (hashQuery >= 0) found.push(new URLSearchParams(url.hash.slice(hashQuery + 1)));
  return found;
}

/** The invite key of an address (a page address or a deep link), or null. */
export function findInviteToken(address: string): string | null {
  let url: URL;
  try {
    url = new URL(address);
  } catch {
    return null;
  }
  for (const key of INVITE_KEYS) {
    for (const query of queries(url)) {
      const token = query.get(key);
      if (token) return token;
    }
  }
  return null;
}

/** The address without its invite keys (elsewhere unchanged). */
export function withoutInviteToken(address: string): string {
  const url = new URL(address);
  for (const key of INVITE_KEYS) url.searchParams.delete(key);
  const hashQuery = url.hash.indexOf('?');
  if (hashQuery >= 0) {
    const query = new URLSearchParams(url.hash.slice(hashQuery + 1));
    for (const key of INVITE_KEYS) query.delete(key);
    const rest = query.toString();
    url.hash = url.hash.slice(0, hashQuery) + (rest ? `?${rest}` : '');
  }
  return url.toString();
}

export function storePendingInvite(
  token: string,
  now = Date.now(),
  storage: Storage = localStorage,
) {
  storage.setItem(INVITE_TOKEN_KEY, token);
  storage.setItem(INVITE_EXPIRES_KEY, String(now + INVITE_TTL_MS));
}

export function clearPendingInvite(storage: Storage = localStorage): void {
  storage.removeItem(INVITE_TOKEN_KEY);
  storage.removeItem(INVITE_EXPIRES_KEY);
}

/** The stored invite while it is valid; a partial, malformed or expired entry is removed. */
export function readPendingInvite(
  now = Date.now(),
  storage: Storage = localStorage,
): string | null {
  const token = storage.getItem(INVITE_TOKEN_KEY);
  const expiresAt = storage.getItem(INVITE_EXPIRES_KEY);
  if (token === null || expiresAt === null) {
    if (token !== null || expiresAt !== null) clearPendingInvite(storage);
    return null;
  }
  const expiry = Number(expiresAt);
  if (expiresAt.trim() === '' || !Number.isFinite(expiry) || expiry < now) {
    clearPendingInvite(storage);
    return null;
  }
  return token;
}

/** Keeps an invite in the page's first address before anything renders. */
export function captureInviteEarly(address = window.location.href): void {
  try {
    const token = findInviteToken(address);
    if (!token) return;
    console.log(
      '[Invite] EARLY CAPTURE: Found invite token in initial URL, saving to localStorage',
    );
    storePendingInvite(token);
    console.log('[Invite] Early captured token:', invitePreview(token));
  } catch (cause) {
    console.error('[Invite] Error capturing initial invite token:', cause);
  }
}
