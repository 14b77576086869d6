// Rename and delete from the library: one recording at a time (optimistic, put back when
// the service refuses) or several (reported once every call has answered). A recording not
// yet on the service is removed from the outbox instead.
import { useQueryClient, type InfiniteData } from '@tanstack/react-query';
import { useCallback, useState } from 'react';
import { deleteRecording } from '../../features/library/api/delete-recording';
import type { RecordingsPage } from '../../features/library/api/recordings-page';
import type { OrgContext } from '../../features/library/api/recording-path';
import { renameRecording } from '../../features/library/api/rename-recording';
import {
  removeCachedRecording,
  updateCachedRecording,
} from '../../features/library/hooks/recordings-cache-edits';
import { recordingKeys } from '../../features/library/model/query-keys';
import { discardOutboxRecording } from '../../features/uploads/outbox/outbox-actions';
import {
  deleteCachedRecording,
  deleteCachedRecordingDetail,
} from '../../lib/recordings/cache/recordings-cache';
import type { Recording } from '../../lib/recordings/model/types';
import { toastError, toastSuccess, toastWarning } from '../../lib/toast';

type Pages = InfiniteData<RecordingsPage, string | undefined>;

/** A local-only item whose upload may still be running. */
export function isUploadInFlight(recording: Recording): boolean {
  return (
    recording.isLocalOnly === true &&
    recording.localUploadStatus !== 'completed' &&
    recording.localUploadStatus !== 'failed'
  );
}

async function removeLocalCopies(id: string): Promise<void> {
  try {
    await deleteCachedRecording(id);
    await deleteCachedRecordingDetail(id);
  } catch (cause) {
    console.error('Failed to remove local recording cache:', cause);
  }
}

// The library renames and deletes through the user's own recording path, also in the
// organisation view: the organisation's path serves owners and admins a read there, and
// another member's recording is that member's to change.
async function deleteEverywhere(recording: Recording): Promise<void> {
  if (recording.isLocalOnly) await discardOutboxRecording(recording.id, recording.localAudioPath);
  else await deleteRecording(recording.id);
}

export function useLibraryActions({
  org,
  refresh,
  onOutboxChanged,
}: {
  org: OrgContext | undefined;
  refresh: () => void;
  onOutboxChanged: () => void;
}) {
  const queryClient = useQueryClient();
  /** Recordings taken out of the shown list while their deletion runs or after it. */
  const [hidden, setHidden] = useState<ReadonlySet<string>>(new Set());
  const [deletingId, setDeletingId] = useState<string | null>(null);

  const hide = useCallback((ids: string[], on: boolean) => {
    setHidden((current) => {
      const next = new Set(current);
      for (const id of ids) {
        if (on) next.add(id);
        else next.delete(id);
      }
      return next;
    });
  }, []);

  const rename = useCallback(
    async (recording: Recording, title: string) => {
      try {
        await renameRecording(recording.id, title);
      } catch (cause) {
        console.error('Failed to rename recording:', cause);
        toastError('Unable to rename the recording. Please try again.');
        throw new Error('Unable to rename the recording. Please try again.', { cause });
      }
      updateCachedRecording(queryClient, recording.id, { title });
      if (org) void queryClient.invalidateQueries({ queryKey: recordingKeys.orgAll });
      toastSuccess('Recording renamed successfully');
    },
    [org, queryClient],
  );

  /** False when the recording cannot be deleted now (its upload is running). */
  const canDelete = useCallback((recording: Recording) => {
    if (!isUploadInFlight(recording)) return true;
    toastWarning('Cannot delete while the conversation is uploading');
    return false;
  }, []);

  const deleteOne = useCallback(
    async (recording: Recording) => {
      const kept = queryClient.getQueryData<Pages>(recordingKeys.infinite);
      try {
        removeCachedRecording(queryClient, recording.id);
      } catch (cause) {
        console.error('Failed to optimistically remove recording from list cache:', cause);
      }
      hide([recording.id], true);
      setDeletingId(recording.id);
      try {
        await deleteEverywhere(recording);
      } catch (cause) {
        console.error('Failed to delete recording', cause);
        toastError('Failed to delete recording. It has been restored.');
        if (kept) queryClient.setQueryData(recordingKeys.infinite, kept);
        hide([recording.id], false);
        void queryClient.invalidateQueries({ queryKey: recordingKeys.all });
        refresh();
        return;
      } finally {
        setDeletingId(null);
      }
      await removeLocalCopies(recording.id);
      if (recording.isLocalOnly) onOutboxChanged();
      if (org) void queryClient.invalidateQueries({ queryKey: recordingKeys.orgAll });
      toastSuccess('Recording deleted');
    },
    [hide, onOutboxChanged, org, queryClient, refresh],
  );

  const deleteMany = useCallback(
    async (recordings: Recording[]) => {
      hide(
        recordings.map((recording) => recording.id),
        true,
      );
      const failed: Recording[] = [];
      let deleted = 0;
      for (const recording of recordings) {
        try {
          if (isUploadInFlight(recording)) throw new Error('Its upload is still running');
          await deleteEverywhere(recording);
          deleted++;
          removeCachedRecording(queryClient, recording.id);
          await removeLocalCopies(recording.id);
        } catch (cause) {
          console.error(`Failed to delete recording ${recording.id}:`, cause);
          failed.push(recording);
        }
      }
      hide(
        failed.map((recording) => recording.id),
        false,
      );
      if (recordings.some((recording) => recording.isLocalOnly)) onOutboxChanged();
      if (org) void queryClient.invalidateQueries({ queryKey: recordingKeys.orgAll });
      if (deleted > 0) toastSuccess(`Deleted ${deleted} recording${deleted === 1 ? '' : 's'}`);
      if (failed.length > 0) {
        toastError(`Failed to delete ${failed.length} recording${failed.length === 1 ? '' : 's'}`, {
          description: failed
            .map((recording) => recording.title || 'Untitled Recording')
            .join(', '),
        });
      }
    },
    [hide, onOutboxChanged, org, queryClient],
  );

  return { hidden, deletingId, rename, canDelete, deleteOne, deleteMany };
}
