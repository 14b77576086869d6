// The local copy of the library list and of opened recordings, so both show at once and
// survive a restart: SQLite through the host in the desktop, IndexedDB in a browser.
// A page of the list is written in one transaction sent in one call (a replace empties the
// table in the same transaction, so a failed write leaves the old list whole).
// Every write belongs to the signed-in session that asked for it (by default the one of
// the call) and is dropped once that session ended; see session-writes.
import { getDatabase, parseJsonColumn, toJsonColumn } from '../../local-database';
import type { BatchStatement, SqlValue } from '../../../platform/desktop/database';
import { isDesktop } from '../../../platform/host';
import { localDataReadable } from '../../session/local-data-owner';
import { currentSession, writeForSession } from '../../session/session-writes';
import type { GradientData } from '../model/gradient';
import type { Recording, RecordingDetail } from '../model/types';
import {
  clearBrowserStores,
  deleteBrowserRecording,
  deleteBrowserRecordingDetail,
  getBrowserRecordingDetail,
  getBrowserRecordings,
  saveBrowserRecordingDetail,
  saveBrowserRecordings,
} from './browser-store';

export const RecordingStatements = {
  selectAll:
    'SELECT id, title, description, recording_at, created_at, duration, folder_data, gradient_data, ' +
    'summarization_data, has_summarization FROM recordings ' +
    'ORDER BY CASE WHEN recording_at IS NOT NULL THEN recording_at ELSE created_at END DESC, id ASC',
  deleteAll: 'DELETE FROM recordings',
  upsert:
    'INSERT INTO recordings (id, title, description, recording_at, created_at, duration, folder_data, ' +
    "gradient_data, summarization_data, has_summarization, updated_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, strftime('%s','now')) " +
    'ON CONFLICT(id) DO UPDATE SET title = excluded.title, description = excluded.description, ' +
    'recording_at = excluded.recording_at, created_at = excluded.created_at, duration = excluded.duration, ' +
    'folder_data = excluded.folder_data, gradient_data = excluded.gradient_data, ' +
    'summarization_data = excluded.summarization_data, has_summarization = excluded.has_summarization, ' +
    'updated_at = excluded.updated_at',
  deleteOne: 'DELETE FROM recordings WHERE id = $1',
  selectDetail:
    'SELECT recording_id, data_json, updated_at FROM recording_details WHERE recording_id = $1 LIMIT 1',
  upsertDetail:
    "INSERT INTO recording_details (recording_id, data_json, updated_at) VALUES ($1, $2, strftime('%s','now')) " +
    'ON CONFLICT(recording_id) DO UPDATE SET data_json = excluded.data_json, updated_at = excluded.updated_at',
  deleteDetail: 'DELETE FROM recording_details WHERE recording_id = $1',
} as const;

interface RecordingRow {
  id: string;
  title: string | null;
  description: string | null;
  recording_at: string | null;
  created_at: string | null;
  duration: number | null;
  folder_data: string | null;
  gradient_data: string | null;
  summarization_data: string | null;
  has_summarization: number;
}

export function recordingFromRow(row: RecordingRow): Recording {
  const recording: Recording = {
    id: row.id,
    folder: parseJsonColumn(row.folder_data),
    gradientData: parseJsonColumn<GradientData>(row.gradient_data),
    summarization: parseJsonColumn<Recording['summarization']>(row.summarization_data),
    hasSummarization: row.has_summarization === 1,
  };
  // A NULL column reads back as an absent member, as the service leaves them out.
  if (row.title !== null) recording.title = row.title;
  if (row.description !== null) recording.description = row.description;
  if (row.recording_at !== null) recording.recordingAt = row.recording_at;
  if (row.created_at !== null) recording.createdAt = row.created_at;
  if (row.duration !== null) recording.duration = row.duration;
  return recording;
}

export function recordingValues(recording: Recording): SqlValue[] {
  return [
    recording.id,
    recording.title ?? null,
    recording.description ?? null,
    recording.recordingAt ?? null,
    recording.createdAt ?? null,
    recording.duration ?? null,
    toJsonColumn(recording.folder),
    toJsonColumn(recording.gradientData),
    toJsonColumn(recording.summarization),
    recording.hasSummarization === true ? 1 : 0,
  ];
}

/** The cached list, newest first. */
export async function getCachedRecordings(): Promise<Recording[]> {
  if (!localDataReadable()) return [];
  if (!isDesktop()) return getBrowserRecordings();
  const db = await getDatabase();
  if (!db) return [];
  return (await db.select<RecordingRow>(RecordingStatements.selectAll)).map(recordingFromRow);
}

const upsertStatement = (recording: Recording): BatchStatement => ({
  query: RecordingStatements.upsert,
  values: recordingValues(recording),
});

/**
 * Writes a page of the list. The desktop always empties the table first (the first page is
 * the only caller); the browser does so only with `replace`.
 */
export function replaceCachedRecordings(
  recordings: Recording[],
  { replace, session = currentSession() }: { replace: boolean; session?: number },
): Promise<void> {
  return writeForSession(session, async () => {
    if (!isDesktop()) return saveBrowserRecordings(recordings, replace);
    const db = await getDatabase();
    if (!db) return;
    await db.batch([{ query: RecordingStatements.deleteAll }, ...recordings.map(upsertStatement)]);
  });
}

export function upsertCachedRecordings(
  recordings: Recording[],
  session = currentSession(),
): Promise<void> {
  return writeForSession(session, async () => {
    if (!isDesktop()) return saveBrowserRecordings(recordings, false);
    if (recordings.length === 0) return;
    const db = await getDatabase();
    if (!db) return;
    await db.batch(recordings.map(upsertStatement));
  });
}

/** Removes the list item; the desktop keeps its cached detail until that is deleted too. */
export async function deleteCachedRecording(id: string): Promise<void> {
  if (!isDesktop()) return deleteBrowserRecording(id);
  const db = await getDatabase();
  if (!db) return;
  await db.execute(RecordingStatements.deleteOne, [id]);
}

export async function getCachedRecordingDetail(id: string): Promise<RecordingDetail | null> {
  if (!localDataReadable()) return null;
  if (!isDesktop()) return getBrowserRecordingDetail(id);
  const db = await getDatabase();
  if (!db) return null;
  const [row] = await db.select<{ data_json: string }>(RecordingStatements.selectDetail, [id]);
  if (!row) return null;
  try {
    return JSON.parse(row.data_json) as RecordingDetail;
  } catch (cause) {
    console.error('Failed to parse local recording detail payload:', cause);
    return null;
  }
}

export function saveCachedRecordingDetail(
  id: string,
  detail: RecordingDetail,
  session = currentSession(),
): Promise<void> {
  return writeForSession(session, async () => {
    if (!isDesktop()) return saveBrowserRecordingDetail(id, detail);
    const db = await getDatabase();
    if (!db) return;
    await db.execute(RecordingStatements.upsertDetail, [id, JSON.stringify(detail)]);
  });
}

export async function deleteCachedRecordingDetail(id: string): Promise<void> {
  if (!isDesktop()) return deleteBrowserRecordingDetail(id);
  const db = await getDatabase();
  if (!db) return;
  await db.execute(RecordingStatements.deleteDetail, [id]);
}

/** Empties the browser's copy; the desktop's lives in SQLite and is left alone. */
export async function clearBrowserCache(): Promise<void> {
  if (!isDesktop()) await clearBrowserStores();
}
