// What a change-feed notification does to the recordings held in this window.
import type { QueryClient } from '@tanstack/react-query';
import {
  deleteCachedRecording,
  deleteCachedRecordingDetail,
} from '../../../lib/recordings/cache/recordings-cache';
import type { ChangeFeedNotification } from '../change-feed/change-feed';
import { recordingKeys } from '../model/query-keys';
import { removeCachedRecording } from './recordings-cache-edits';

const TAG = '[useFirestoreNotificationSync]';

export function applyChangeNotification(
  queryClient: QueryClient,
  notification: ChangeFeedNotification,
): void {
  const { type, status, recordingId } = notification;
  console.log(`${TAG} Notification received:`, { type, status, recordingId });
  void queryClient.invalidateQueries({ queryKey: recordingKeys.all });
  // The organisation's list shows the same recordings to owners and admins.
  void queryClient.invalidateQueries({ queryKey: recordingKeys.orgAll });

  if (!recordingId) {
    void queryClient.invalidateQueries({ queryKey: recordingKeys.details });
    return;
  }
  if (status !== 'deleted') {
    void queryClient.invalidateQueries({ queryKey: recordingKeys.detail(recordingId) });
    return;
  }
  removeCachedRecording(queryClient, recordingId);
  queryClient.removeQueries({ queryKey: recordingKeys.detail(recordingId) });
  deleteCachedRecording(recordingId).catch((cause: unknown) =>
    console.error(`${TAG} Failed to remove recording from local cache:`, cause),
  );
  deleteCachedRecordingDetail(recordingId).catch((cause: unknown) =>
    console.error(`${TAG} Failed to remove recording detail from local cache:`, cause),
  );
}
