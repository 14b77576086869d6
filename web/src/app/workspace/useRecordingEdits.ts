// Changes to the recording on screen: its title and description, its calendar event, its
// removal and its audio. Each shows at once in the workspace and the library list and is
// put back when the service refuses it.
import { useQueryClient, type InfiniteData } from '@tanstack/react-query';
import { useRef, useState } from 'react';
import { useNavigate } from 'react-router';
import { deleteRecording } from '../../features/library/api/delete-recording';
import type { RecordingsPage } from '../../features/library/api/recordings-page';
import { renameRecording } from '../../features/library/api/rename-recording';
import { fetchDownloadUrl } from '../../features/library/api/storage-download-url';
import {
  removeCachedRecording,
  updateCachedRecording,
} from '../../features/library/hooks/recordings-cache-edits';
import type { useRecordingDetail } from '../../features/library/hooks/useRecordingDetail';
import { recordingKeys } from '../../features/library/model/query-keys';
import {
  editRecording,
  type RecordingTextFields,
} from '../../features/workspace/api/edit-recording';
import { linkCalendarEvent } from '../../features/workspace/api/link-calendar-event';
import type { CalendarEvent } from '../../features/workspace/model/calendar-event';
import { audioDownloadName } from '../../features/workspace/model/download-names';
import {
  deleteCachedRecording,
  deleteCachedRecordingDetail,
} from '../../lib/recordings/cache/recordings-cache';
import type { RecordingDetail } from '../../lib/recordings/model/types';
import { fileNameOf, saveAudioFile } from '../../lib/recordings/save-audio';
import { toastError, toastSuccess } from '../../lib/toast';
import { serviceErrorText } from '../../lib/api/errors';

type Detail = ReturnType<typeof useRecordingDetail>;
type Pages = InfiniteData<RecordingsPage, string | undefined>;

export const RENAME_FAILED = 'Unable to rename the recording. Please try again.';

/** A failure whose text is meant for the user as it stands. */
class Refusal extends Error {}

/** The service's own reason when it gave one, else the general message. */
const messageOf = (cause: unknown, fallback: string) => serviceErrorText(cause) ?? fallback;

export function useRecordingEdits(recordingId: string | undefined, detail: Detail) {
  const queryClient = useQueryClient();
  const navigate = useNavigate();
  const org = detail.orgContext;
  const [renaming, setRenaming] = useState(false);
  const [linking, setLinking] = useState(false);
  const [downloadingAudio, setDownloadingAudio] = useState(false);
  const audioRunning = useRef(false);

  const invalidateRecordings = () => {
    void queryClient.invalidateQueries({ queryKey: recordingKeys.all });
    void queryClient.invalidateQueries({ queryKey: recordingKeys.orgAll });
  };

  /** "Edit Title": resolves when saved, rejects with the text the dialog shows. */
  const rename = async (title: string) => {
    if (!recordingId) return;
    setRenaming(true);
    try {
      await renameRecording(recordingId, title, org);
    } catch (cause) {
      console.error('Failed to rename recording:', cause);
      toastError(RENAME_FAILED);
      throw new Error(RENAME_FAILED, { cause });
    } finally {
      setRenaming(false);
    }
    detail.updateRecordingTitle(title);
    updateCachedRecording(queryClient, recordingId, { title });
    if (org) void queryClient.invalidateQueries({ queryKey: recordingKeys.orgAll });
    toastSuccess('Recording renamed successfully');
  };

  /** The title and description edited in place; a blank title is refused, never sent. */
  const editText = async (values: RecordingTextFields, { silent = false } = {}) => {
    if (!recordingId) throw new Refusal('Recording ID is required');
    if (values.title !== undefined && values.title.trim() === '') {
      toastError('Title is required');
      throw new Refusal('Title is required');
    }
    try {
      const kept = await editRecording(recordingId, values, org);
      const fields = {
        ...(kept.title !== undefined ? { title: kept.title } : {}),
        description: kept.description ?? null,
      };
      updateCachedRecording(queryClient, recordingId, fields);
      detail.editDetail((current) => ({
        ...current,
        recording: { ...current.recording, ...fields },
      }));
      void queryClient.invalidateQueries({ queryKey: recordingKeys.details });
      invalidateRecordings();
      if (!silent) toastSuccess('Recording updated successfully');
    } catch (cause) {
      // Shown even for a silent edit: the text the user typed is being taken back.
      toastError(messageOf(cause, 'Unable to update the recording. Please try again.'));
      throw cause;
    }
  };

  /** Links an event (or none); what was cached comes back when the service refuses. */
  const updateCalendarLink = async (
    eventId: string | null,
    { silent = false, selectedEvent }: { silent?: boolean; selectedEvent?: CalendarEvent } = {},
  ) => {
    if (!recordingId) throw new Refusal('Recording ID is required');
    if (selectedEvent?.synthetic) {
      toastError('This calendar event cannot be linked: the calendar gave it no id.');
      throw new Refusal('Calendar event without an id');
    }
    const keptDetail = queryClient.getQueryData<RecordingDetail>(recordingKeys.detail(recordingId));
    const keptList = queryClient.getQueryData<Pages>(recordingKeys.infinite);
    setLinking(true);
    detail.editDetail((current) => ({
      ...current,
      recording: { ...current.recording, calendarEventId: eventId },
      calendarEvent: eventId === null ? null : (selectedEvent ?? current.calendarEvent ?? null),
    }));
    updateCachedRecording(queryClient, recordingId, { calendarEventId: eventId });
    try {
      await linkCalendarEvent(recordingId, eventId, org);
      void queryClient.invalidateQueries({ queryKey: recordingKeys.details });
      invalidateRecordings();
      if (!silent)
        toastSuccess(
          eventId === null
            ? 'Calendar event link removed'
            : 'Calendar event linked to conversation',
        );
    } catch (cause) {
      if (keptDetail) detail.editDetail(() => keptDetail);
      if (keptList) queryClient.setQueryData(recordingKeys.infinite, keptList);
      if (!silent)
        toastError(messageOf(cause, 'Failed to update calendar event link. Please try again.'));
      throw cause;
    } finally {
      setLinking(false);
    }
  };

  /** Leaves for the library at once; the recording comes back there if the service refuses. */
  const remove = async () => {
    if (!recordingId) return;
    const keptList = queryClient.getQueryData<Pages>(recordingKeys.infinite);
    try {
      removeCachedRecording(queryClient, recordingId);
    } catch (cause) {
      console.warn('Failed to optimistically remove recording from list cache:', cause);
    }
    void navigate('/app');
    try {
      await deleteRecording(recordingId, org);
    } catch (cause) {
      console.error('Failed to delete recording', cause);
      toastError('Failed to delete recording. It has been restored.');
      if (keptList) queryClient.setQueryData(recordingKeys.infinite, keptList);
      invalidateRecordings();
      return;
    }
    try {
      await deleteCachedRecording(recordingId);
      await deleteCachedRecordingDetail(recordingId);
    } catch (cause) {
      console.error('Failed to remove local recording cache:', cause);
    }
    queryClient.removeQueries({ queryKey: recordingKeys.detail(recordingId) });
    if (org) void queryClient.invalidateQueries({ queryKey: recordingKeys.orgAll });
    toastSuccess('Recording deleted');
  };

  const downloadAudio = async () => {
    const recording = detail.data?.recording;
    if (!recordingId || !recording || audioRunning.current) return;
    audioRunning.current = true;
    setDownloadingAudio(true);
    try {
      if (!recording.path) throw new Refusal('Audio file not available for this recording.');
      const url = await fetchDownloadUrl(recordingId, recording.path);
      if (!url) throw new Refusal('Unable to retrieve audio download link.');
      const filename = audioDownloadName(recording.title, recording.path);
      const result = await saveAudioFile(url, filename);
      if (result.kind === 'saved')
        toastSuccess(`Audio saved: ${fileNameOf(result.path, filename)}`);
      else if (result.kind === 'started') toastSuccess('Audio download started');
    } catch (cause) {
      if (cause instanceof Refusal) toastError(cause.message);
      else {
        console.error('Failed to download audio:', cause);
        toastError('Unable to download the audio. Please try again.');
      }
    } finally {
      audioRunning.current = false;
      setDownloadingAudio(false);
    }
  };

  return {
    rename,
    renaming,
    editText,
    updateCalendarLink,
    linking,
    remove,
    downloadAudio,
    downloadingAudio,
  };
}

export type RecordingEdits = ReturnType<typeof useRecordingEdits>;
