// Work a session started can end after the session did (a save, an import, a last retry
// on leaving a page). What it has to say is for that session's screens: once the session
// is over, the sign-in page or the next user's window shows none of it.
import { currentSession, isCurrentSession } from './session/session-writes';

/** Gives a function that runs `show` only while the session current now still is. */
export function whileSessionLasts(): (show: () => unknown) => void {
  const owner = currentSession();
  return (show) => {
    if (isCurrentSession(owner)) show();
  };
}
