// Sign-out empties the local database. Recordings not yet sent are not lost: their outbox
// rows (upload_queue, local_recordings) stay, owned by their user, and are sent when that
// user signs in again; the worker never sends them for anyone else. Audio files stay on disk.
import { getDatabase } from '../../local-database';

export { clearBrowserStores } from './browser-store';

const WIPE = [
  'DELETE FROM ask_tolvek_messages',
  'DELETE FROM ask_tolvek_sessions',
  'DELETE FROM recording_details',
  'DELETE FROM recordings',
  'DELETE FROM meetings',
] as const;

/**
 * Empties the cache and chat tables. Each table is tried even when an earlier one fails, so
 * one bad table cannot leave another user's data behind; the first failure then reaches the caller.
 */
export async function wipeLocalDatabase(): Promise<void> {
  const db = await getDatabase();
  if (!db) return;
  let failure: Error | null = null;
  for (const statement of WIPE) {
    try {
      await db.execute(statement);
    } catch (error) {
      failure ??= error instanceof Error ? error : new Error(String(error));
    }
  }
  if (failure !== null) throw failure;
}
