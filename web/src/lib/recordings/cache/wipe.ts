// Sign-out empties the local database. Recordings and summary edits not yet sent are not
// lost: their rows stay, owned by their user, and are sent when that user signs in again;
// nothing sends them for anyone else. Audio files stay on disk.
import { getDatabase } from '../../local-database';

export { clearBrowserStores } from './browser-store';

/**
 * Every table that holds what one user saw or typed, emptied in this order (a chat's
 * messages before the chat). A table added to the schema belongs here or in KEPT_TABLES.
 */
export const WIPED_TABLES = [
  'ask_tolvek_messages',
  'ask_tolvek_sessions',
  'recording_details',
  'recordings',
  'meetings',
] as const;

/**
 * The outbox: each row names its user, and only that user's session sends it. Likewise the
 * summary edits the service has not taken yet: read and sent for their user alone, when she
 * opens the recording again. And the record
 * of spool folders already handed on, which holds only ids: emptied, a folder left by a kill
 * would become a second recording when its user signs in again. And the audio files placed
 * without their rows yet, which hold only paths: emptied, such a file would stay for good.
 */
export const KEPT_TABLES = [
  'upload_queue',
  'unsynced_summary_edits',
  'local_recordings',
  'recording_hand_offs',
  'uncommitted_audio_files',
] as const;

/**
 * Empties the cache and chat tables in one transaction: a failure (a database held by
 * another writer past the host's busy wait) leaves every table as it was, for a retry.
 */
export async function wipeLocalDatabase(): Promise<void> {
  const db = await getDatabase();
  if (!db) return;
  await db.batch(WIPED_TABLES.map((table) => ({ query: `DELETE FROM ${table}` })));
}
