// The local copy of the list, read while the page starts rather than once the library
// mounts: a returning user's rows are then ready by the time the sign-in state and the
// main page's code are. Rows read in a session that has since ended (sign-out, another
// user) are never handed over; the library reads afresh instead.
import type { Recording } from '../model/types';
import { currentSession, isCurrentSession } from '../../session/session-writes';
import { getCachedRecordings } from './recordings-cache';

let ahead: { session: number; rows: Promise<Recording[]> } | null = null;

/** Starts reading the list now, for the library to take when it mounts. */
export function readCachedListAhead(): void {
  const rows = getCachedRecordings();
  // The library may never come to take it (someone else signs in): no unhandled failure.
  rows.catch(() => undefined);
  ahead = { session: currentSession(), rows };
}

/** The list read ahead when it is still this session's, else a fresh read. */
export function takeCachedList(): Promise<Recording[]> {
  const taken = ahead;
  ahead = null;
  if (taken && isCurrentSession(taken.session)) return taken.rows;
  return getCachedRecordings();
}
