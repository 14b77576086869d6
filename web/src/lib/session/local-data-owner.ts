// Whose data this machine holds: the local tables, the browser database and the per-user
// storage keys belong to the user named here. A session that starts for someone else
// wipes them first; a session that ends wipes them and names nobody. Kept beside the
// identity provider's own record of the signed-in user, so it outlives restarts as that
// does: a session ended by the service while the app was closed is still found at start.
// No record at all (an install older than the record) means the owner is unknown: what
// is kept then belongs to nobody who may read it, and is wiped before anyone does.
import { identityProvider } from '../identity';

const OWNER_KEY = 'tolvek-local-data-owner';
// The record's text once a wipe left nothing of anyone's.
const NOBODY = '';

function ownerRecord(): string | null {
  try {
    return localStorage.getItem(OWNER_KEY);
  } catch {
    return null;
  }
}

/** The user whose data is kept here, or null when nothing of anyone's is (or the owner is unknown). */
export function localDataOwner(): string | null {
  const owner = ownerRecord();
  return owner === NOBODY ? null : owner;
}

/** True when the data kept here is known to be `uid`'s, or known to be nobody's when `uid` is null. */
export function localDataKeptFor(uid: string | null): boolean {
  const owner = ownerRecord();
  return owner !== null && owner === (uid ?? NOBODY);
}

/** Records `uid` as the owner, or, with null, that nothing of anyone's is kept here. */
export function setLocalDataOwner(uid: string | null): void {
  try {
    localStorage.setItem(OWNER_KEY, uid ?? NOBODY);
  } catch (cause) {
    console.warn('Failed to record whose data is kept here:', cause);
  }
}

/**
 * True while the local copies may be read: they are the signed-in user's. A wipe that has
 * not succeeded yet leaves them the previous user's, and every cached read then finds nothing.
 */
export function localDataReadable(): boolean {
  const uid = identityProvider().currentUser()?.uid;
  return uid !== undefined && localDataOwner() === uid;
}
