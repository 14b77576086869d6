// Moving checked files into the library. The desktop hands each to the outbox (the worker
// sends it later, and the file is safe once it is on disk); a browser has no outbox and
// uploads straight to the service, a few files at a time.
import pLimit from 'p-limit';
import { gradientFromId } from '../../../lib/recordings/model/gradient';
import { generateRecordingId, importTitle } from '../../../lib/recordings/model/identity';
import type { PendingRecording } from '../../../lib/recordings/model/pending';
import { uploadFailureText } from '../../../lib/recordings/model/upload-failure-text';
import { uploadRecording } from '../api/upload-recording';
import { handOffRecording } from '../outbox/hand-off';
import type { MeasuredFile } from './import-file';

/** Direct uploads running at once in a browser. */
export const BROWSER_UPLOADS_IN_FLIGHT = 5;

export interface PendingListEdits {
  add: (item: PendingRecording) => void;
  update: (id: string, fields: Partial<PendingRecording>) => void;
}

export function errorMessage(cause: unknown): string {
  return cause instanceof Error ? cause.message : typeof cause === 'string' ? cause : '';
}

/** The pending item an import shows from its first moment. */
export function pendingImport({ file, duration }: MeasuredFile): PendingRecording {
  const id = generateRecordingId();
  return {
    id,
    title: importTitle(file.name),
    duration,
    createdAt: new Date(),
    status: 'uploading',
    progress: 0,
    gradientData: gradientFromId(id),
  };
}

/** The file's type, "audio/wav" when it has none. */
export function importMimeType(measured: MeasuredFile): string {
  return measured.file.type || 'audio/wav';
}

/** Desktop: audio file, outbox row and operation; `trigger` wakes the worker at once. */
export async function saveImportToOutbox(
  measured: MeasuredFile,
  item: PendingRecording,
  userId: string,
  trigger: boolean,
): Promise<void> {
  const { file, duration } = measured;
  await handOffRecording({
    audio: file.blob ?? { copyFrom: file.path },
    mimeType: importMimeType(measured),
    duration,
    title: item.title,
    userId,
    recordingId: item.id,
    gradientData: item.gradientData ?? undefined,
    trigger,
  });
}

/** Browser: creates the recording on the service and sends its audio to storage. */
export async function uploadImportDirectly(
  measured: MeasuredFile,
  item: PendingRecording,
  userId: string,
  pending: PendingListEdits,
): Promise<void> {
  const { file, duration } = measured;
  if (!file.blob) throw new Error('Only files at hand can be uploaded from a browser');
  await uploadRecording({
    userId,
    // Sent with the type it will be stored under, without copying the bytes.
    audioBlob: file.blob.slice(0, file.blob.size, importMimeType(measured)),
    duration,
    title: item.title,
    recordingId: item.id,
    gradientData: item.gradientData ?? undefined,
    onProgress: (progress) => pending.update(item.id, { progress }),
  });
  pending.update(item.id, {
    status: 'processing',
    progress: 100,
    processingStartedAt: Date.now(),
  });
}

/**
 * Browser: shows every file as pending at once, then uploads them with at most
 * BROWSER_UPLOADS_IN_FLIGHT running; a failure marks only its own item. Gives the number sent.
 */
export async function uploadAllDirectly(
  files: MeasuredFile[],
  userId: string,
  pending: PendingListEdits,
  upload = uploadImportDirectly,
): Promise<number> {
  const items = files.map(pendingImport);
  // Added last first, so the list reads in the order the files were given.
  for (const item of [...items].reverse()) pending.add(item);
  const limit = pLimit(BROWSER_UPLOADS_IN_FLIGHT);
  const outcomes = await Promise.all(
    files.map((file, index) =>
      limit(async () => {
        const item = items[index]!;
        try {
          await upload(file, item, userId, pending);
          return true;
        } catch (cause) {
          console.error('[UploadContext] Direct upload failed:', cause);
          pending.update(item.id, { status: 'error', error: uploadFailureText(cause) });
          return false;
        }
      }),
    ),
  );
  return outcomes.filter(Boolean).length;
}
