// Which recording each spool folder of a live recording became. The row is written in the
// hand-off's own transaction and kept after the upload, so that audio still in a folder
// after its hand-off (a kill before the folder was gone, a copy put back) is known as sent.
import { getDatabase } from '../../../lib/local-database';

export const RecordingHandOffStatements = {
  insert: 'INSERT INTO recording_hand_offs (session_id, recording_id) VALUES ($1, $2)',
  find: 'SELECT recording_id FROM recording_hand_offs WHERE session_id = $1',
} as const;

/** True when the folder of `sessionId` was handed to the outbox already. */
export async function wasHandedOff(sessionId: string): Promise<boolean> {
  const db = await getDatabase();
  if (!db) return false;
  const rows = await db.select<{ recording_id: string }>(RecordingHandOffStatements.find, [
    sessionId,
  ]);
  return rows.length > 0;
}
