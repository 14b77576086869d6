// The local copy of the list, read while the page starts rather than once the library
// mounts: a returning user's rows are then ready by the time the sign-in state and the
// main page's code are. The rows go only to the user they belong to: never to another
// user, nor once the session they were read in has ended (sign-out, another user).
import type { Recording } from '../model/types';
import { localDataOwner } from '../../session/local-data-owner';
import { currentSession, isCurrentSession } from '../../session/session-writes';
import { getCachedRecordings } from './recordings-cache';

let ahead: { session: number; owner: string; rows: Promise<Recording[]> } | null = null;

/** Starts reading the list of the user whose data is kept here, for the library to take. */
export function readCachedListAhead(): void {
  const owner = localDataOwner();
  if (owner === null) return;
  const rows = getCachedRecordings();
  // The library may never come to take it (someone else signs in): no unhandled failure.
  rows.catch(() => undefined);
  ahead = { session: currentSession(), owner, rows };
}

/**
 * The cached list of the signed-in user `uid`: the read ahead when it is still this
 * session's and theirs, else a fresh read; nothing when the rows kept here are not theirs.
 */
export function takeCachedList(uid: string): Promise<Recording[]> {
  const taken = ahead;
  ahead = null;
  if (localDataOwner() !== uid) return Promise.resolve([]);
  if (taken && taken.owner === uid && isCurrentSession(taken.session)) return taken.rows;
  return getCachedRecordings();
}
