// The pending list of the library: the outbox's rows of the signed-in user and the
// in-memory lists of the recording controller and the upload provider. Recordings the
// service is processing are polled until done; an upload is not polled before it finished.
import { useCallback, useMemo, useState } from 'react';
import { PendingRecordingsView } from '../../features/library/components/PendingRecordingsView';
import { useSummarizationPolling } from '../../features/library/hooks/useSummarizationPolling';
import {
  mergePendingEntries,
  type PendingEntry,
} from '../../features/library/model/pending-entries';
import { useOptionalRecording } from '../../features/recording/hooks/useRecording';
import { useOutboxRecordings } from '../../features/uploads/hooks/useOutboxRecordings';
import {
  discardOutboxRecording,
  retryOutboxUpload,
} from '../../features/uploads/outbox/outbox-actions';
import { useAuth } from '../../lib/auth/useAuth';
import { emitInPage, InPageEvents } from '../../lib/in-page-events';
import type { PendingRecording } from '../../lib/recordings/model/pending';
import { toastError, toastSuccess } from '../../lib/toast';

const TAG = '[PendingRecordingsList]';
const NONE: PendingRecording[] = [];

export function PendingRecordingsList({
  uploads,
}: {
  /** The upload provider's list and its removal, when that provider is mounted. */
  uploads?: { pendingRecordings: PendingRecording[]; removePendingRecording: (id: string) => void };
} = {}) {
  const { user } = useAuth();
  const recorder = useOptionalRecording();
  const { localRecordings, refreshLocalRecordings } = useOutboxRecordings(user?.uid);
  const [busy, setBusy] = useState<ReadonlySet<string>>(new Set());

  const recorderPending = recorder?.pendingRecordings ?? NONE;
  const uploadPending = uploads?.pendingRecordings ?? NONE;
  const entries = useMemo(
    () => mergePendingEntries(localRecordings, recorderPending, uploadPending),
    [localRecordings, recorderPending, uploadPending],
  );
  const processingIds = useMemo(
    () => entries.filter((entry) => entry.status === 'processing').map((entry) => entry.id),
    [entries],
  );

  const removeInMemory = useCallback(
    (id: string) => {
      recorder?.removePendingRecording?.(id);
      uploads?.removePendingRecording(id);
    },
    [recorder, uploads],
  );
  useSummarizationPolling(processingIds, (id) => {
    removeInMemory(id);
    emitInPage(InPageEvents.UPLOAD_COMPLETE);
  });

  const withBusy = async (id: string, work: () => Promise<void>) => {
    setBusy((current) => new Set(current).add(id));
    try {
      await work();
    } finally {
      setBusy((current) => {
        const next = new Set(current);
        next.delete(id);
        return next;
      });
    }
  };

  const retry = (entry: PendingEntry) =>
    withBusy(entry.id, async () => {
      // A save that failed before the outbox had it: the controller still holds its
      // audio and says itself how the new attempt went.
      if (!entry.isDurable) {
        await recorder?.retrySave(entry.id);
        return;
      }
      try {
        await retryOutboxUpload(entry.id);
        await refreshLocalRecordings();
        toastSuccess('Retrying upload...');
      } catch (cause) {
        console.error(`${TAG} Retry failed:`, cause);
        toastError('Failed to retry upload');
      }
    });

  const remove = (entry: PendingEntry) =>
    withBusy(entry.id, async () => {
      try {
        const failed = entry.status === 'error';
        await discardOutboxRecording(entry.id, entry.localAudioPath, failed);
        removeInMemory(entry.id);
        await refreshLocalRecordings();
        if (failed) emitInPage(InPageEvents.UPLOAD_COMPLETE);
        toastSuccess('Recording deleted');
      } catch (cause) {
        console.error(`${TAG} Delete failed:`, cause);
        toastError('Failed to delete recording');
      }
    });

  return (
    <PendingRecordingsView
      entries={entries}
      busyIds={busy}
      onRetry={(entry) => void retry(entry)}
      onDelete={(entry) => void remove(entry)}
      onDismiss={(entry) => removeInMemory(entry.id)}
    />
  );
}
