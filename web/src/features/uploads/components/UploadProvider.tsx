// Imports of audio and video files for the whole main window: the chooser, the checks, the
// hand-off (outbox on the desktop, direct upload in a browser) and the pending items the
// library shows meanwhile. Worker events move the desktop's items along.
import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { useWhileMounted } from '../../../components/useWhileMounted';
import { useAuth, type SignedInUser } from '../../../lib/auth/useAuth';
import { emitInPage, InPageEvents } from '../../../lib/in-page-events';
import type { PendingRecording } from '../../../lib/recordings/model/pending';
import { uploadFailureText } from '../../../lib/recordings/model/upload-failure-text';
import { toastError, toastInfo, toastSuccess } from '../../../lib/toast';
import { isDesktop } from '../../../platform/host';
import { UploadContext, type UploadContextValue, type UploadFileRequest } from '../hooks/useUpload';
import type { MeasuredFile } from '../import/import-file';
import {
  errorMessage,
  pendingImport,
  saveImportToOutbox,
  uploadAllDirectly,
  uploadImportDirectly,
  type PendingListEdits,
} from '../import/import-recordings';
import { selectAudioFile, selectMultipleAudioFiles } from '../import/pickers';
import { logRefused, toastFormatNotAllowed } from '../import/refused-toast';
import { validateAudioFile, validateAudioFiles } from '../import/validate-audio-file';
import { subscribeToWorkerEvents, triggerProcessing } from '../worker/upload-worker';

function signedIn(user: SignedInUser | null): user is SignedInUser {
  if (!user) toastError('Please sign in to upload files');
  return user !== null;
}

function reportUnexpected(cause: unknown, say: (show: () => unknown) => void): void {
  console.error('[UploadContext] Upload failed:', cause);
  say(() => toastError('Upload failed. Please try again.'));
}

export function UploadProvider({ children }: { children: ReactNode }) {
  const { user } = useAuth();
  const [pendingRecordings, setPending] = useState<PendingRecording[]>([]);
  const [isSelectingFile, setSelecting] = useState(false);
  const [isValidatingFiles, setValidating] = useState(false);
  // The provider lives as long as the session: an import that ends after it tells nobody.
  const say = useWhileMounted();

  const addPendingRecording = useCallback(
    (item: PendingRecording) => setPending((list) => [item, ...list]),
    [],
  );
  const updatePendingRecording = useCallback(
    (id: string, fields: Partial<PendingRecording>) =>
      setPending((list) => list.map((item) => (item.id === id ? { ...item, ...fields } : item))),
    [],
  );
  const removePendingRecording = useCallback(
    (id: string) => setPending((list) => list.filter((item) => item.id !== id)),
    [],
  );
  const edits: PendingListEdits = useMemo(
    () => ({ add: addPendingRecording, update: updatePendingRecording }),
    [addPendingRecording, updatePendingRecording],
  );

  useEffect(() => {
    if (!isDesktop()) return;
    return subscribeToWorkerEvents((event) => {
      console.log(`[UploadContext] Worker event: ${event.type} for ${event.recordingId}`);
      const id = event.recordingId;
      switch (event.type) {
        case 'progress':
          updatePendingRecording(id, { progress: event.data?.progress ?? 0 });
          break;
        case 'status':
          if (event.data?.status) updatePendingRecording(id, { status: event.data.status });
          break;
        case 'completed':
          updatePendingRecording(id, {
            status: 'processing',
            progress: 100,
            processingStartedAt: Date.now(),
          });
          emitInPage(InPageEvents.UPLOAD_COMPLETE);
          break;
        case 'failed':
          updatePendingRecording(id, {
            status: event.data?.willRetry ? 'uploading' : 'error',
            error: event.data?.error || 'Upload failed',
          });
          break;
      }
    });
  }, [updatePendingRecording]);

  const uploadFile = useCallback(
    async ({ file, userId, duration, onComplete }: UploadFileRequest) => {
      const measured = { file, duration };
      const item = pendingImport(measured);
      addPendingRecording(item);
      if (isDesktop()) {
        try {
          await saveImportToOutbox(measured, item, userId, true);
          updatePendingRecording(item.id, { progress: 5 });
          onComplete?.();
          say(() => toastInfo('File saved - uploading in background'));
        } catch (cause) {
          const message = errorMessage(cause);
          say(() =>
            toastError(message ? `Failed to save file: ${message}` : 'Failed to save file'),
          );
          updatePendingRecording(item.id, {
            status: 'error',
            error: message || 'Failed to save file',
          });
        }
        return;
      }
      try {
        await uploadImportDirectly(measured, item, userId, edits);
        onComplete?.();
        say(() => toastSuccess('File uploaded successfully'));
      } catch (cause) {
        console.error('[UploadContext] Direct upload failed:', cause);
        const message = uploadFailureText(cause);
        say(() => toastError(message));
        updatePendingRecording(item.id, { status: 'error', error: message });
      }
    },
    [addPendingRecording, updatePendingRecording, edits, say],
  );

  const startMultiUploadWithFiles = useCallback(
    async (files: MeasuredFile[], callback?: () => void) => {
      if (!signedIn(user)) return;
      if (files.length === 0) return;
      const finished = (count: number, message: string, show: typeof toastInfo) => {
        if (count === 0) return;
        say(() => show(`${count} ${message}`));
        callback?.();
        emitInPage(InPageEvents.UPLOAD_COMPLETE);
      };
      try {
        if (!isDesktop()) {
          const sent = await uploadAllDirectly(files, user.uid, edits);
          finished(sent, 'file(s) uploaded successfully', toastSuccess);
          return;
        }
        // One after the other: each file is on disk before the next is copied.
        let queued = 0;
        for (const measured of files) {
          const item = pendingImport(measured);
          addPendingRecording(item);
          try {
            await saveImportToOutbox(measured, item, user.uid, false);
            updatePendingRecording(item.id, { progress: 5 });
            queued += 1;
          } catch (cause) {
            updatePendingRecording(item.id, {
              status: 'error',
              error: errorMessage(cause) || 'Failed to save file',
            });
          }
        }
        if (queued > 0) void triggerProcessing();
        finished(queued, 'file(s) saved - uploading in background', toastInfo);
      } catch (cause) {
        reportUnexpected(cause, say);
      }
    },
    [user, edits, addPendingRecording, updatePendingRecording, say],
  );

  // The "Upload Again" actions call these again through the refs, with the same callback.
  const startUploadRef = useRef<(callback?: () => void) => Promise<void>>(null);
  const startMultiUploadRef = useRef<(callback?: () => void) => Promise<void>>(null);

  const startUpload = useCallback(
    async (callback?: () => void) => {
      if (!signedIn(user)) return;
      try {
        setSelecting(true);
        const file = await selectAudioFile();
        if (!file) {
          setSelecting(false);
          return;
        }
        const check = await validateAudioFile(file);
        setSelecting(false);
        if (!check.valid) {
          logRefused([{ file, error: check.error }]);
          say(() => toastFormatNotAllowed(() => void startUploadRef.current?.(callback)));
          return;
        }
        await uploadFile({
          file,
          userId: user.uid,
          duration: check.duration,
          onComplete: () => {
            callback?.();
            emitInPage(InPageEvents.UPLOAD_COMPLETE);
          },
        });
      } catch (cause) {
        reportUnexpected(cause, say);
        setSelecting(false);
      }
    },
    [user, uploadFile, say],
  );

  const startMultiUpload = useCallback(
    async (callback?: () => void) => {
      if (!signedIn(user)) return;
      try {
        setSelecting(true);
        const files = await selectMultipleAudioFiles();
        setSelecting(false);
        if (files.length === 0) return;
        setValidating(true);
        const { validFiles, invalidFiles } = await validateAudioFiles(files);
        setValidating(false);
        if (invalidFiles.length > 0) {
          logRefused(invalidFiles);
          say(() => toastFormatNotAllowed(() => void startMultiUploadRef.current?.(callback)));
        }
        if (validFiles.length === 0) return;
        await startMultiUploadWithFiles(validFiles, callback);
      } catch (cause) {
        reportUnexpected(cause, say);
        setSelecting(false);
        setValidating(false);
      }
    },
    [user, startMultiUploadWithFiles, say],
  );

  useEffect(() => {
    startUploadRef.current = startUpload;
    startMultiUploadRef.current = startMultiUpload;
  }, [startUpload, startMultiUpload]);

  const value: UploadContextValue = useMemo(
    () => ({
      pendingRecordings,
      isSelectingFile,
      isValidatingFiles,
      isUploading: pendingRecordings.some((item) => item.status === 'uploading'),
      startUpload,
      startMultiUpload,
      startMultiUploadWithFiles,
      uploadFile,
      removePendingRecording,
      addPendingRecording,
      updatePendingRecording,
    }),
    [
      pendingRecordings,
      isSelectingFile,
      isValidatingFiles,
      startUpload,
      startMultiUpload,
      startMultiUploadWithFiles,
      uploadFile,
      removePendingRecording,
      addPendingRecording,
      updatePendingRecording,
    ],
  );
  return <UploadContext.Provider value={value}>{children}</UploadContext.Provider>;
}
