// A recording's row and its upload operation, written in one transaction: the library
// never shows a "queued" recording that nothing will send, and a failed write leaves
// neither behind.
import { getDatabase } from '../../../lib/local-database';
import {
  LocalRecordingStatements,
  localRecordingValues,
  type NewLocalRecording,
} from './local-recordings';
import { RecordingHandOffStatements } from './recording-hand-offs';
import { UncommittedAudioStatements } from './uncommitted-audio';
import { UploadQueueStatements } from './upload-queue-statements';
import { uploadOperationValues, type UploadPayload } from './upload-queue';

/** The statement with its parameters $1, $2, ... renumbered from $(1 + by). */
const shiftParameters = (statement: string, by: number) =>
  statement.replace(/\$(\d+)/g, (_, slot: string) => `$${Number(slot) + by}`);

export async function insertRecordingWithUpload(
  record: NewLocalRecording,
  operationId: string,
  payload: UploadPayload,
  /** The live recording's spool folder the audio came from, recorded as handed off. */
  sessionId?: string,
): Promise<void> {
  const db = await getDatabase();
  if (!db) return;
  const rowValues = localRecordingValues(record);
  const operationValues = uploadOperationValues(operationId, payload);
  const values = [...rowValues, ...operationValues];
  // The row refers to its audio from now on: the file is no longer one to clean up.
  const statements = [
    LocalRecordingStatements.insert,
    shiftParameters(UploadQueueStatements.insert, rowValues.length),
    shiftParameters(UncommittedAudioStatements.forget, values.length),
  ];
  values.push(record.localAudioPath);
  // In the same transaction: a folder whose hand-off is committed is never taken for an
  // interrupted recording, and a second hand-off of one folder fails whole.
  if (sessionId !== undefined) {
    statements.push(shiftParameters(RecordingHandOffStatements.insert, values.length));
    values.push(sessionId, record.id);
  }
  // One call runs every statement on the host's connection without another caller's
  // statements between them.
  const statement = ['BEGIN IMMEDIATE', ...statements, 'COMMIT'].join(';\n');
  try {
    await db.execute(statement, values);
  } catch (cause) {
    await db.execute('ROLLBACK').catch(() => undefined);
    throw cause;
  }
  console.log(`[LocalRecordingsDB] Inserted local recording: ${record.id}`);
  console.log(`[UploadQueueDB] Enqueued upload for recording: ${payload.recordingId}`);
}
