// Writes that outlive the request that started them (the local copies of the service's
// answers) belong to the signed-in session that asked. Sign-out ends the session: a write
// that has not begun by then is dropped, and the wipe waits for the ones already running,
// so nothing of one user lands in the tables after they were emptied for the next.

let session = 0;
const running = new Set<Promise<void>>();

/** The session a request belongs to; taken when the request starts. */
export function currentSession(): number {
  return session;
}

export function isCurrentSession(owner: number): boolean {
  return owner === session;
}

/** Runs `write` only while `owner` is still the current session; the wipe waits for it. */
export function writeForSession(owner: number, write: () => Promise<void>): Promise<void> {
  if (owner !== session) return Promise.resolve();
  const done = write().finally(() => running.delete(done));
  running.add(done);
  return done;
}

/** Ends the session and settles once every write it started has ended, failed or not. */
export async function endSession(): Promise<void> {
  session += 1;
  await Promise.allSettled([...running]);
}
