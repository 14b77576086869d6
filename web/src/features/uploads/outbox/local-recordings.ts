// Rows of local_recordings: what the library knows of a recording made or imported here
// until the service has it.
import type { GradientData } from '../../../lib/recordings/model/gradient';
import type { LocalUploadStatus, Recording } from '../../../lib/recordings/model/types';
import { getDatabase, parseJsonColumn, toJsonColumn } from '../../../lib/local-database';
import type { SqlValue } from '../../../platform/desktop/database';

export interface LocalRecording {
  id: string;
  title: string;
  /** ISO 8601. */
  createdAt: string;
  /** ISO 8601: when the recording was made. */
  recordingAt: string | null;
  /** Milliseconds. */
  duration: number;
  /** Bytes of the audio file. */
  size: number;
  gradientData: GradientData | null;
  localAudioPath: string;
  mimeType: string;
  uploadStatus: LocalUploadStatus;
  uploadProgress: number;
  lastError: string | null;
  retryCount: number;
  /** Unix seconds of the last failed attempt. */
  lastAttempt: number | null;
  userId: string | null;
}

export type NewLocalRecording = Omit<
  LocalRecording,
  'recordingAt' | 'lastError' | 'lastAttempt' | 'userId'
> &
  Partial<Pick<LocalRecording, 'recordingAt' | 'lastError' | 'lastAttempt' | 'userId'>>;

interface LocalRecordingRow {
  id: string;
  title: string | null;
  created_at: string;
  recording_at: string | null;
  duration: number | null;
  size: number | null;
  gradient_data: string | null;
  local_audio_path: string;
  mime_type: string | null;
  upload_status: string | null;
  upload_progress: number | null;
  last_error: string | null;
  retry_count: number | null;
  last_attempt: number | null;
  user_id: string | null;
}

export const LocalRecordingStatements = {
  insert:
    'INSERT INTO local_recordings (id, title, created_at, recording_at, duration, size, gradient_data, ' +
    'local_audio_path, mime_type, upload_status, upload_progress, last_error, retry_count, last_attempt, user_id) ' +
    'VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15)',
  list: 'SELECT * FROM local_recordings ORDER BY created_at DESC',
  get: 'SELECT * FROM local_recordings WHERE id = $1 LIMIT 1',
  progress: 'UPDATE local_recordings SET upload_progress = $1 WHERE id = $2',
  delete: 'DELETE FROM local_recordings WHERE id = $1',
} as const;

export function localRecordingFromRow(row: LocalRecordingRow): LocalRecording {
  return {
    id: row.id,
    title: row.title ?? 'Untitled Recording',
    createdAt: row.created_at,
    recordingAt: row.recording_at,
    duration: row.duration ?? 0,
    size: row.size ?? 0,
    gradientData: parseJsonColumn<GradientData>(row.gradient_data),
    localAudioPath: row.local_audio_path,
    mimeType: row.mime_type ?? 'audio/wav',
    uploadStatus: (row.upload_status || 'queued') as LocalUploadStatus,
    uploadProgress: row.upload_progress ?? 0,
    lastError: row.last_error,
    retryCount: row.retry_count ?? 0,
    lastAttempt: row.last_attempt,
    userId: row.user_id,
  };
}

/** The insert's values, in the order of its parameters. */
export function localRecordingValues(record: NewLocalRecording): SqlValue[] {
  return [
    record.id,
    record.title,
    record.createdAt,
    record.recordingAt ?? null,
    record.duration,
    record.size,
    toJsonColumn(record.gradientData),
    record.localAudioPath,
    record.mimeType,
    record.uploadStatus,
    record.uploadProgress,
    record.lastError ?? null,
    record.retryCount,
    record.lastAttempt ?? null,
    record.userId ?? null,
  ];
}

export async function insertLocalRecording(record: NewLocalRecording): Promise<void> {
  const db = await getDatabase();
  if (!db) return;
  await db.execute(LocalRecordingStatements.insert, localRecordingValues(record));
  console.log(`[LocalRecordingsDB] Inserted local recording: ${record.id}`);
}

/** Every row, newest first. */
export async function listLocalRecordings(): Promise<LocalRecording[]> {
  const db = await getDatabase();
  if (!db) return [];
  return (await db.select<LocalRecordingRow>(LocalRecordingStatements.list)).map(
    localRecordingFromRow,
  );
}

export async function getLocalRecording(id: string): Promise<LocalRecording | null> {
  const db = await getDatabase();
  if (!db) return null;
  const [row] = await db.select<LocalRecordingRow>(LocalRecordingStatements.get, [id]);
  return row ? localRecordingFromRow(row) : null;
}

export interface StatusOptions {
  progress?: number;
  error?: string;
  retryCount?: number;
  /** Unix seconds. */
  lastAttempt?: number;
}

/** The UPDATE for the options given, numbered on from $2 in a fixed order; the id comes last. */
export function statusUpdate(
  id: string,
  status: LocalUploadStatus,
  options: StatusOptions = {},
): { statement: string; values: SqlValue[] } {
  const assignments = ['upload_status = $1'];
  const values: SqlValue[] = [status];
  const columns: [keyof StatusOptions, string][] = [
    ['progress', 'upload_progress'],
    ['error', 'last_error'],
    ['retryCount', 'retry_count'],
    ['lastAttempt', 'last_attempt'],
  ];
  for (const [option, column] of columns) {
    if (options[option] === undefined) continue;
    values.push(options[option]);
    assignments.push(`${column} = $${values.length}`);
  }
  values.push(id);
  return {
    statement: `UPDATE local_recordings SET ${assignments.join(', ')} WHERE id = $${values.length}`,
    values,
  };
}

export async function updateLocalRecordingStatus(
  id: string,
  status: LocalUploadStatus,
  options: StatusOptions = {},
): Promise<void> {
  const db = await getDatabase();
  if (!db) return;
  const { statement, values } = statusUpdate(id, status, options);
  await db.execute(statement, values);
  console.log(`[LocalRecordingsDB] Updated status for ${id}: ${status}`);
}

export async function updateLocalRecordingProgress(id: string, progress: number): Promise<void> {
  const db = await getDatabase();
  if (!db) return;
  await db.execute(LocalRecordingStatements.progress, [progress, id]);
}

export async function deleteLocalRecording(id: string): Promise<void> {
  const db = await getDatabase();
  if (!db) return;
  await db.execute(LocalRecordingStatements.delete, [id]);
  console.log(`[LocalRecordingsDB] Deleted local recording: ${id}`);
}

/** The library's list item for a row not yet on the service. */
export function toLocalOnlyRecording(row: LocalRecording): Recording {
  return {
    id: row.id,
    title: row.title,
    description: null,
    ...(row.recordingAt ? { recordingAt: row.recordingAt } : {}),
    createdAt: row.createdAt,
    duration: Math.floor((row.duration || 0) / 1000),
    folder: null,
    gradientData: row.gradientData,
    summarization: null,
    hasSummarization: false,
    tags: null,
    speakerCount: null,
    isLocalOnly: true,
    localUploadStatus: row.uploadStatus,
    localUploadProgress: row.uploadProgress,
    localError: row.lastError,
    localAudioPath: row.localAudioPath,
  };
}
