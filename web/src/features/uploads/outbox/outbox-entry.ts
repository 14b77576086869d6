// A recording's row and its upload operation, written in one transaction: the library
// never shows a "queued" recording that nothing will send, and a failed write leaves
// neither behind.
import { getDatabase } from '../../../lib/local-database';
import {
  LocalRecordingStatements,
  localRecordingValues,
  type NewLocalRecording,
} from './local-recordings';
import { UploadQueueStatements } from './upload-queue-statements';
import { uploadOperationValues, type UploadPayload } from './upload-queue';

/** The statement with its parameters $1, $2, ... renumbered from $(1 + by). */
const shiftParameters = (statement: string, by: number) =>
  statement.replace(/\$(\d+)/g, (_, slot: string) => `$${Number(slot) + by}`);

export async function insertRecordingWithUpload(
  record: NewLocalRecording,
  operationId: string,
  payload: UploadPayload,
): Promise<void> {
  const db = await getDatabase();
  if (!db) return;
  const rowValues = localRecordingValues(record);
  // One call runs every statement on the host's connection without another caller's
  // statements between them.
  const statement = [
    'BEGIN IMMEDIATE',
    LocalRecordingStatements.insert,
    shiftParameters(UploadQueueStatements.insert, rowValues.length),
    'COMMIT',
  ].join(';\n');
  try {
    await db.execute(statement, [...rowValues, ...uploadOperationValues(operationId, payload)]);
  } catch (cause) {
    await db.execute('ROLLBACK').catch(() => undefined);
    throw cause;
  }
  console.log(`[LocalRecordingsDB] Inserted local recording: ${record.id}`);
  console.log(`[UploadQueueDB] Enqueued upload for recording: ${payload.recordingId}`);
}
