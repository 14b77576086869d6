// Summary edits the service has not taken yet, kept in the local database per version and
// user (newest text only), so that leaving the recording, a reload or a restart loses none.
// A row goes when the service holds its text, or when the user discards it.
import { getDatabase } from '../../../lib/local-database';

export interface UnsyncedSummaryEdit {
  versionId: string;
  markdown: string;
}

const UPSERT = `INSERT INTO unsynced_summary_edits (summarization_id, user_id, recording_id, markdown, updated_at)
VALUES ($1, $2, $3, $4, strftime('%s','now'))
ON CONFLICT(summarization_id, user_id) DO UPDATE SET
  recording_id = excluded.recording_id, markdown = excluded.markdown, updated_at = excluded.updated_at`;
const SELECT = `SELECT summarization_id, markdown FROM unsynced_summary_edits
WHERE recording_id = $1 AND user_id = $2 ORDER BY updated_at, summarization_id`;
// Only the text that was sent goes: a newer edit written meanwhile stays.
const DELETE_SENT = `DELETE FROM unsynced_summary_edits
WHERE summarization_id = $1 AND user_id = $2 AND markdown = $3`;
const DELETE = `DELETE FROM unsynced_summary_edits WHERE summarization_id = $1 AND user_id = $2`;

export async function readUnsyncedSummaryEdits(
  recordingId: string,
  userId: string,
): Promise<UnsyncedSummaryEdit[]> {
  const db = await getDatabase();
  if (!db) return [];
  const rows = await db.select<{ summarization_id: string; markdown: string }>(SELECT, [
    recordingId,
    userId,
  ]);
  return rows.map((row) => ({ versionId: row.summarization_id, markdown: row.markdown }));
}

export async function keepUnsyncedSummaryEdit(
  recordingId: string,
  userId: string,
  edit: UnsyncedSummaryEdit,
): Promise<void> {
  const db = await getDatabase();
  if (!db) return;
  await db.execute(UPSERT, [edit.versionId, userId, recordingId, edit.markdown]);
}

export async function dropSyncedSummaryEdit(
  userId: string,
  edit: UnsyncedSummaryEdit,
): Promise<void> {
  const db = await getDatabase();
  if (!db) return;
  await db.execute(DELETE_SENT, [edit.versionId, userId, edit.markdown]);
}

export async function discardUnsyncedSummaryEdit(userId: string, versionId: string): Promise<void> {
  const db = await getDatabase();
  if (!db) return;
  await db.execute(DELETE, [versionId, userId]);
}
