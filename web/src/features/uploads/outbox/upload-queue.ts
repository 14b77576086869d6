// The durable queue of upload operations. At most one operation per recording is active
// (pending or processing); an operation is due when it is pending and its next attempt
// time has come, and due operations go highest priority first, then earliest due, then oldest.
import type { GradientData } from '../../../lib/recordings/model/gradient';
import { getDatabase } from '../../../lib/local-database';
import type { SqlValue } from '../../../platform/desktop/database';
import { UploadQueueStatements } from './upload-queue-statements';

export type OperationStatus = 'pending' | 'processing' | 'failed';

/** What the worker needs to send one recording (JSON keys in this order). */
export interface UploadPayload {
  userId: string;
  recordingId: string;
  localAudioPath: string;
  mimeType: string;
  /** Bytes. */
  size: number;
  /** Milliseconds. */
  duration: number;
  title: string;
  gradientData: GradientData | null;
}

export interface UploadOperation {
  id: string;
  type: string;
  recordingId: string;
  status: OperationStatus;
  priority: number;
  retryCount: number;
  /** Unix seconds; null means due. */
  nextAttemptAt: number | null;
  lastError: string | null;
  /** Empty when the stored JSON does not parse. */
  payload: Partial<UploadPayload>;
  /** Unix seconds. */
  createdAt: number;
  updatedAt: number;
}

interface OperationRow {
  id: string;
  type: string;
  recording_id: string;
  status: string | null;
  priority: number | null;
  retry_count: number | null;
  next_attempt_at: number | null;
  last_error: string | null;
  payload_json: string;
  created_at: number;
  updated_at: number;
}

/** Whole unix seconds, rounded down. */
export const nowSeconds = () => Math.floor(Date.now() / 1000);

export function operationFromRow(row: OperationRow): UploadOperation {
  let payload: Partial<UploadPayload> = {};
  try {
    const parsed: unknown = JSON.parse(row.payload_json);
    if (typeof parsed === 'object' && parsed !== null) payload = parsed;
  } catch {
    console.error(`[UploadQueueDB] Failed to parse payload for operation ${row.id}`);
  }
  return {
    id: row.id,
    type: row.type,
    recordingId: row.recording_id,
    status: (row.status || 'pending') as OperationStatus,
    priority: row.priority ?? 0,
    retryCount: row.retry_count ?? 0,
    nextAttemptAt: row.next_attempt_at,
    lastError: row.last_error,
    payload,
    createdAt: row.created_at,
    updatedAt: row.updated_at,
  };
}

/** True while the recording has a pending or processing operation. */
export async function hasActiveOperation(recordingId: string): Promise<boolean> {
  const db = await getDatabase();
  if (!db) return false;
  const [row] = await db.select<{ count: number }>(UploadQueueStatements.countActive, [
    recordingId,
  ]);
  return (row?.count ?? 0) > 0;
}

/** Queues the recording's upload, due now; does nothing while it has an active operation. */
/** The insert's values of a new due operation, in the order of its parameters. */
export function uploadOperationValues(
  operationId: string,
  payload: UploadPayload,
  priority = 0,
): SqlValue[] {
  const now = nowSeconds();
  const json = JSON.stringify({
    userId: payload.userId,
    recordingId: payload.recordingId,
    localAudioPath: payload.localAudioPath,
    mimeType: payload.mimeType,
    size: payload.size,
    duration: payload.duration,
    title: payload.title,
    gradientData: payload.gradientData,
  });
  return [
    operationId,
    'upload_audio',
    payload.recordingId,
    'pending',
    priority,
    0,
    now,
    null,
    json,
    now,
    now,
  ];
}

export async function enqueueUpload(
  operationId: string,
  payload: UploadPayload,
  priority = 0,
): Promise<void> {
  const db = await getDatabase();
  if (!db) return;
  if (await hasActiveOperation(payload.recordingId)) {
    console.warn(
      `[UploadQueueDB] Skipping duplicate enqueue for recording: ${payload.recordingId} (active operation already exists)`,
    );
    return;
  }
  await db.execute(
    UploadQueueStatements.insert,
    uploadOperationValues(operationId, payload, priority),
  );
  console.log(`[UploadQueueDB] Enqueued upload for recording: ${payload.recordingId}`);
}

/** Due operations in the order they are sent; with `userId`, only that user's. */
export async function getPendingOperations(
  limit = 10,
  userId?: string,
): Promise<UploadOperation[]> {
  const db = await getDatabase();
  if (!db) {
    console.log('[UploadQueueDB] getPendingOperations: No database available');
    return [];
  }
  const now = nowSeconds();
  console.log(`[UploadQueueDB] getPendingOperations: Querying with now=${now}, limit=${limit}`);
  const rows =
    userId === undefined
      ? await db.select<OperationRow>(UploadQueueStatements.due, [now, limit])
      : await db.select<OperationRow>(UploadQueueStatements.dueForUser, [now, limit, userId]);
  console.log(`[UploadQueueDB] getPendingOperations: Found ${rows.length} rows`);
  return rows.map(operationFromRow);
}

export async function getLatestOperationForRecording(
  recordingId: string,
): Promise<UploadOperation | null> {
  const db = await getDatabase();
  if (!db) return null;
  const [row] = await db.select<OperationRow>(UploadQueueStatements.latestForRecording, [
    recordingId,
  ]);
  return row ? operationFromRow(row) : null;
}

export async function markOperationProcessing(id: string): Promise<void> {
  const db = await getDatabase();
  if (!db) return;
  await db.execute(UploadQueueStatements.markProcessing, [nowSeconds(), id]);
  console.log(`[UploadQueueDB] Marked operation ${id} as processing`);
}

/** Records a failed attempt: pending again at `nextAttemptAt` (unix seconds), or failed without one. */
export async function markOperationForRetry(
  id: string,
  error: string,
  retryCount: number,
  nextAttemptAt: number | null,
): Promise<void> {
  const db = await getDatabase();
  if (!db) return;
  const status: OperationStatus = typeof nextAttemptAt === 'number' ? 'pending' : 'failed';
  await db.execute(UploadQueueStatements.markForRetry, [
    status,
    error,
    retryCount,
    nextAttemptAt,
    nowSeconds(),
    id,
  ]);
  console.log(
    `[UploadQueueDB] Marked operation ${id} as ${status} (retry ${retryCount}, next attempt: ${nextAttemptAt})`,
  );
}

/** Parks the operation as failed; its retry count stays. */
export async function markOperationFailed(id: string, error: string): Promise<void> {
  const db = await getDatabase();
  if (!db) return;
  await db.execute(UploadQueueStatements.markFailed, [error, nowSeconds(), id]);
  console.log(`[UploadQueueDB] Marked operation ${id} as permanently failed: ${error}`);
}

export async function removeOperation(id: string): Promise<void> {
  const db = await getDatabase();
  if (!db) return;
  await db.execute(UploadQueueStatements.remove, [id]);
  console.log(`[UploadQueueDB] Removed operation: ${id}`);
}

export async function removeOperationsForRecording(recordingId: string): Promise<void> {
  const db = await getDatabase();
  if (!db) return;
  await db.execute(UploadQueueStatements.removeForRecording, [recordingId]);
  console.log(`[UploadQueueDB] Removed operations for recording: ${recordingId}`);
}

/** Makes a failed or waiting operation due now with its error cleared; its retry count stays. */
export async function resetOperationForRetry(id: string): Promise<void> {
  const db = await getDatabase();
  if (!db) return;
  const now = nowSeconds();
  await db.execute(UploadQueueStatements.resetForRetry, [now, now, id]);
  console.log(`[UploadQueueDB] Reset operation ${id} for retry`);
}

/** Makes every pending operation that waits for a later time due now; gives how many. */
export async function makePendingOperationsReady(): Promise<number> {
  const db = await getDatabase();
  if (!db) return 0;
  const now = nowSeconds();
  const { rowsAffected } = await db.execute(UploadQueueStatements.makeReady, [now, now, now]);
  if (rowsAffected > 0)
    console.log(
      `[UploadQueueDB] Made ${rowsAffected} pending operations ready for immediate processing`,
    );
  return rowsAffected;
}

/** Returns operations left processing by a quit or crash to pending, due now; gives how many. */
export async function recoverStuckOperations(): Promise<number> {
  const db = await getDatabase();
  if (!db) return 0;
  const now = nowSeconds();
  const { rowsAffected } = await db.execute(UploadQueueStatements.recoverStuck, [now, now]);
  if (rowsAffected > 0) console.log(`[UploadQueueDB] Recovered ${rowsAffected} stuck operations`);
  return rowsAffected;
}
