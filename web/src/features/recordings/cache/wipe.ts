// Sign-out empties the local database. Recordings not yet sent are not lost: their outbox
// rows (upload_queue, local_recordings) stay, owned by their user, and are sent when that
// user signs in again; the worker never sends them for anyone else. Audio files stay on disk.
import { getDatabase } from '../../../lib/local-database';

export { clearBrowserStores } from './browser-store';

const WIPE = [
  'DELETE FROM ask_tolvek_messages',
  'DELETE FROM ask_tolvek_sessions',
  'DELETE FROM recording_details',
  'DELETE FROM recordings',
  'DELETE FROM meetings',
] as const;

/** Empties the cache and chat tables, in order; the first failure stops it and reaches the caller. */
export async function wipeLocalDatabase(): Promise<void> {
  const db = await getDatabase();
  if (!db) return;
  for (const statement of WIPE) await db.execute(statement);
}
