// What leaves the local database when a user signs out or another user signs in: every
// cached table, and of the upload outbox only what was sent already. Recordings still on
// their way stay, tagged with their owner's user id, and go up when that user is back.
import { getDatabase } from './connection';

export const LOCAL_DATABASE_WIPE: readonly string[] = [
  'DELETE FROM ask_tolvek_messages',
  'DELETE FROM ask_tolvek_sessions',
  'DELETE FROM recording_details',
  'DELETE FROM recordings',
  'DELETE FROM meetings',
  "DELETE FROM upload_queue WHERE recording_id IN (SELECT id FROM local_recordings WHERE upload_status = 'completed')",
  "DELETE FROM local_recordings WHERE upload_status = 'completed'",
];

/**
 * Runs every statement of the wipe, in order, each one whatever became of the ones before
 * (one locked table must not leave the others full); rejects with the first failure after
 * all have run. Nothing to do outside the desktop.
 */
export async function wipeLocalDatabase(): Promise<void> {
  const database = await getDatabase();
  if (!database) return;
  const failures: unknown[] = [];
  for (const statement of LOCAL_DATABASE_WIPE) {
    try {
      await database.execute(statement);
    } catch (cause) {
      failures.push(cause);
    }
  }
  if (failures.length > 0) throw failures[0];
}
