// Whose data this machine holds: the local tables, the browser database and the per-user
// storage keys belong to the user named here. A session that starts for someone else
// wipes them first; a session that ends wipes them and names nobody. Kept beside the
// identity provider's own record of the signed-in user, so it outlives restarts as that
// does: a session ended by the service while the app was closed is still found at start.
const OWNER_KEY = 'tolvek-local-data-owner';

/** The user whose data is kept here, or null when nothing of anyone's is. */
export function localDataOwner(): string | null {
  try {
    return localStorage.getItem(OWNER_KEY);
  } catch {
    return null;
  }
}

export function setLocalDataOwner(uid: string | null): void {
  try {
    if (uid === null) localStorage.removeItem(OWNER_KEY);
    else localStorage.setItem(OWNER_KEY, uid);
  } catch (cause) {
    console.warn('Failed to record whose data is kept here:', cause);
  }
}
