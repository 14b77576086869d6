// Drains the upload outbox in the desktop: for each due operation it registers the
// recording with the service, gets a signed storage address, has the host stream the file
// there, and then drops the operation and the row (the audio file stays). One operation
// per pass; passes run at start, as soon as a signed-in user is known, on every trigger,
// every minute and when the network returns. Only the signed-in user's operations are sent,
// and an operation belongs to its user: each of its requests carries that user's token or
// is not made. An operation whose user signs out (or is replaced) while it runs goes back
// to waiting for them, untouched, and goes again once they are signed in.
import { cloudKeyExtension } from '../../../lib/recordings/model/mime';
import { NotSignedInAsError } from '../../../lib/api/errors';
import { identityProvider } from '../../../lib/identity';
import { uploadFailureText } from '../../../lib/recordings/model/upload-failure-text';
import { invoke, isDesktop } from '../../../platform/host';
import { createRecording } from '../api/create-recording';
import { discardCreatedRecording } from '../api/discard-created-recording';
import { getPresignedUploadUrl } from '../api/presigned-upload-url';
import { recordingAudioExists } from '../outbox/audio-store';
import {
  deleteLocalRecording,
  getLocalRecording,
  updateLocalRecordingProgress,
  updateLocalRecordingStatus,
} from '../outbox/local-recordings';
import {
  getPendingOperations,
  makePendingOperationsReady,
  markOperationFailed,
  markOperationForRetry,
  markOperationProcessing,
  recoverStuckOperations,
  removeOperation,
  resetOperationForRetry,
  type UploadOperation,
} from '../outbox/upload-queue';
import { progressEstimator } from './progress';
import { isAlreadyCreated, isPermanentFailure, MAX_FAILURES, retryDelayMs } from './retry-policy';

export const PASS_INTERVAL_MS = 60_000;
const OPERATIONS_PER_PASS = 1;

export type UploadWorkerEvent =
  | { type: 'status'; recordingId: string; data: { status: 'uploading' } }
  | { type: 'progress'; recordingId: string; data: { progress: number } }
  | { type: 'completed'; recordingId: string; data?: undefined }
  | {
      type: 'failed';
      recordingId: string;
      data: { error: string; retryCount: number; willRetry: boolean };
    };

export type UploadWorkerListener = (event: UploadWorkerEvent) => void;

// Module-wide: one worker per page, owned by the page's single thread.
let started = false;
let timer: ReturnType<typeof setInterval> | undefined;
let onlineHandler: (() => void) | undefined;
let stopWatchingUser: (() => void) | undefined;
let processing = false;
// A pass asked for while one runs: it runs once that one ends, so no request is lost.
let passAgain = false;
const listeners = new Set<UploadWorkerListener>();
// The operation being sent now, and recordings whose sending the user called off.
let current: { recordingId: string; finished: Promise<void> } | undefined;
const cancelled = new Set<string>();

class UploadCancelled extends Error {
  constructor(recordingId: string) {
    super(`Upload of ${recordingId} was cancelled`);
  }
}

/**
 * Calls off the recording's upload: a pass that is sending it stops at its next step, and
 * this resolves once that pass has let go of the recording (so its file can be removed).
 * The caller removes the recording's operations and row.
 */
export async function cancelUpload(recordingId: string): Promise<void> {
  cancelled.add(recordingId);
  try {
    if (current?.recordingId === recordingId) await current.finished;
  } finally {
    cancelled.delete(recordingId);
  }
}

function emitEvent(event: UploadWorkerEvent): void {
  for (const listener of [...listeners]) {
    try {
      listener(event);
    } catch (cause) {
      console.error('[UploadQueueWorker] Event listener error:', cause);
    }
  }
}

/** Calls `listener` with every worker event until the returned function is called. */
export function subscribeToWorkerEvents(listener: UploadWorkerListener): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}

export function startWorker(): void {
  if (!isDesktop()) {
    console.log('[UploadQueueWorker] Not running in the desktop app, no upload worker');
    return;
  }
  if (started) {
    console.log('[DesktopUpload][UploadQueueWorker] Already initialized');
    return;
  }
  console.log('[DesktopUpload][UploadQueueWorker] Starting worker');
  started = true;
  // Operations a quit or crash left half-sent are sent again from the start. The database
  // runs statements in order, so the first pass already sees them.
  recoverStuckOperations().then(
    (count) => {
      if (count > 0) console.log(`[UploadQueueWorker] Recovered ${count} stuck operations`);
    },
    (cause: unknown) => console.error('[UploadQueueWorker] Recovery error:', cause),
  );
  void processQueue();
  // After a restart the worker usually starts before the account is read back: the
  // recordings a crash left in the outbox go as soon as their user is known.
  stopWatchingUser = identityProvider().onAuthStateChanged((user) => {
    if (user) void processQueue();
  });
  timer = setInterval(() => void processQueue(), PASS_INTERVAL_MS);
  onlineHandler = () => {
    console.log('[UploadQueueWorker] Network restored, making pending operations ready...');
    void makePendingOperationsReady()
      .catch((cause: unknown) =>
        console.error('[UploadQueueWorker] Queue processing error:', cause),
      )
      .then(() => processQueue());
  };
  window.addEventListener('online', onlineHandler);
}

/** Stops the timer and the network wake-up; a pass that is running finishes. */
export function stopWorker(): void {
  console.log('[UploadQueueWorker] Stopping worker');
  if (timer !== undefined) clearInterval(timer);
  timer = undefined;
  if (onlineHandler) window.removeEventListener('online', onlineHandler);
  onlineHandler = undefined;
  stopWatchingUser?.();
  stopWatchingUser = undefined;
  started = false;
}

/** Starts the worker when needed and runs a pass now (after a hand-off or a manual retry). */
export function triggerProcessing(): Promise<void> {
  if (!started) startWorker();
  return processQueue();
}

/**
 * One pass: sends at most one due operation. A pass asked for while one runs follows it;
 * further requests meanwhile join that one.
 */
export async function processQueue(): Promise<void> {
  console.log('[DesktopUpload][UploadQueueWorker] processQueue called');
  if (processing) {
    console.log('[DesktopUpload][UploadQueueWorker] Already processing, another pass follows');
    passAgain = true;
    return;
  }
  if (!isDesktop()) return;
  processing = true;
  try {
    await runPass();
  } finally {
    processing = false;
  }
  if (passAgain) {
    passAgain = false;
    await processQueue();
  }
}

async function runPass(): Promise<void> {
  try {
    const userId = identityProvider().currentUser()?.uid;
    if (!userId) {
      console.log('[UploadQueueWorker] Nobody is signed in, nothing to upload');
      return;
    }
    const [operation] = await getPendingOperations(OPERATIONS_PER_PASS, userId);
    if (!operation) console.log('[UploadQueueWorker] No pending operations to process');
    else {
      const recordingId = operation.payload.recordingId ?? operation.recordingId;
      const finished = processOperation(operation);
      current = { recordingId, finished };
      try {
        await finished;
      } finally {
        current = undefined;
      }
    }
  } catch (cause) {
    console.error('[UploadQueueWorker] Queue processing error:', cause);
  }
}

// The time the recording was made, from its row; the operation's own age when the row is gone.
async function recordingTime(operation: UploadOperation, recordingId: string): Promise<string> {
  const row = await getLocalRecording(recordingId);
  const iso = row?.recordingAt || row?.createdAt;
  return iso || new Date(operation.createdAt * 1000).toISOString();
}

async function processOperation(operation: UploadOperation): Promise<void> {
  const payload = operation.payload;
  const recordingId = payload.recordingId ?? operation.recordingId;
  const localAudioPath = payload.localAudioPath ?? '';
  const mimeType = payload.mimeType ?? 'audio/wav';
  const size = payload.size ?? 0;
  // Chosen for the signed-in user, so always named.
  const owner = payload.userId ?? '';
  const ownerSignedIn = () => identityProvider().currentUser()?.uid === owner;

  let created = false;
  const checkpoint = () => {
    if (cancelled.has(recordingId)) throw new UploadCancelled(recordingId);
  };
  // Before a step that sends something for the user.
  const ownerCheckpoint = () => {
    checkpoint();
    if (!ownerSignedIn()) throw new NotSignedInAsError(owner);
  };
  const progress = async (value: number) => {
    checkpoint();
    await updateLocalRecordingProgress(recordingId, value);
    emitEvent({ type: 'progress', recordingId, data: { progress: value } });
  };

  try {
    await markOperationProcessing(operation.id);
    await updateLocalRecordingStatus(recordingId, 'uploading', { progress: 0 });
    emitEvent({ type: 'status', recordingId, data: { status: 'uploading' } });

    if (!(await recordingAudioExists(localAudioPath)))
      throw new Error(`Audio file not found: ${localAudioPath}`);
    await progress(5);

    const cloudUrl = `${owner}/recordings/${recordingId}.${cloudKeyExtension(mimeType)}`;
    try {
      ownerCheckpoint();
      await createRecording(
        {
          recordingId,
          title: payload.title ?? 'Untitled Recording',
          duration: Math.floor((payload.duration ?? 0) / 1000),
          size,
          cloudUrl,
          recordingAt: await recordingTime(operation, recordingId),
          gradientData: payload.gradientData,
        },
        owner,
      );
    } catch (cause) {
      // An earlier attempt got this far before it was cut short.
      if (!isAlreadyCreated(cause)) throw cause;
      console.log(`[UploadQueueWorker] Recording already exists on server: ${recordingId}`);
    }
    created = true;
    await progress(15);

    const { signedUrl } = await getPresignedUploadUrl(recordingId, cloudUrl, mimeType, owner);
    await progress(20);

    const estimate = progressEstimator(20, size, (value) => {
      progress(value).catch((cause: unknown) =>
        console.error('[UploadQueueWorker] Progress update failed:', cause),
      );
    });
    try {
      ownerCheckpoint();
      await invoke('upload_file_to_url', {
        filePath: localAudioPath,
        url: signedUrl,
        contentType: mimeType,
      });
    } finally {
      estimate.stop();
    }
    console.log(`[UploadQueueWorker] S3 upload complete for: ${recordingId}`);
    checkpoint();
    await updateLocalRecordingStatus(recordingId, 'completed', { progress: 100 });
  } catch (cause) {
    if (cause instanceof UploadCancelled) {
      console.log(`[UploadQueueWorker] Upload cancelled: ${recordingId}`);
      // The service would otherwise keep a recording that never gets its audio.
      if (created) await discardCreatedRecording(recordingId, owner);
      return;
    }
    // Whatever failed once its user was gone (another user's 404, a refused token) says
    // nothing about the upload: it waits for its user, who sends it again from the start.
    if (cause instanceof NotSignedInAsError || !ownerSignedIn()) {
      await waitForOwner(operation, recordingId, owner);
      return;
    }
    await recordFailure(operation, recordingId, cause);
    return;
  }

  try {
    await removeOperation(operation.id);
  } catch (cause) {
    console.error('[UploadQueueWorker] Failed to remove queue operation:', cause);
  }
  console.log(`[UploadQueueWorker] Keeping local audio: ${localAudioPath}`);
  try {
    await deleteLocalRecording(recordingId);
  } catch (cause) {
    console.error('[UploadQueueWorker] Failed to delete local recording:', cause);
  }
  emitEvent({ type: 'completed', recordingId });
  console.log(`[UploadQueueWorker] Successfully completed upload: ${recordingId}`);
}

async function waitForOwner(
  operation: UploadOperation,
  recordingId: string,
  owner: string,
): Promise<void> {
  console.log(`[UploadQueueWorker] ${owner} signed out: ${recordingId} waits for them`);
  await resetOperationForRetry(operation.id);
  await updateLocalRecordingStatus(recordingId, 'queued', { progress: 0 });
}

async function recordFailure(
  operation: UploadOperation,
  recordingId: string,
  cause: unknown,
): Promise<void> {
  console.error(`[UploadQueueWorker] Upload failed for ${recordingId}:`, cause);
  const retryCount = operation.retryCount + 1;
  const willRetry = retryCount < MAX_FAILURES && !isPermanentFailure(cause);
  // The row keeps what the list shows, so a restart shows the same sentence.
  const message = uploadFailureText(cause, willRetry);
  if (willRetry) {
    const delay = retryDelayMs(retryCount);
    const now = Date.now();
    await markOperationForRetry(
      operation.id,
      message,
      retryCount,
      Math.floor((now + delay) / 1000),
    );
    await updateLocalRecordingStatus(recordingId, 'failed', {
      error: message,
      retryCount,
      lastAttempt: Math.floor(now / 1000),
    });
    console.log(
      `[UploadQueueWorker] Scheduled retry ${retryCount}/${MAX_FAILURES} for ${recordingId} in ${delay / 1000}s`,
    );
    emitEvent({
      type: 'failed',
      recordingId,
      data: { error: message, retryCount, willRetry: true },
    });
    return;
  }
  await markOperationFailed(operation.id, message);
  await updateLocalRecordingStatus(recordingId, 'failed', { error: message, retryCount });
  console.log(`[UploadQueueWorker] Permanently failed: ${recordingId} - ${message}`);
  emitEvent({
    type: 'failed',
    recordingId,
    data: { error: message, retryCount, willRetry: false },
  });
}
