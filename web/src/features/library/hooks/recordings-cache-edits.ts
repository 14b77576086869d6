// Changes to the cached pages of the personal list, made at once so the list follows an
// edit before (or without) a refetch.
import type { InfiniteData, QueryClient } from '@tanstack/react-query';
import type { Recording } from '../../../lib/recordings/model/types';
import type { RecordingsPage } from '../api/recordings-page';
import { recordingKeys } from '../model/query-keys';

type Pages = InfiniteData<RecordingsPage, string | undefined>;

export function editCachedRecordings(
  queryClient: QueryClient,
  edit: (recordings: Recording[]) => Recording[],
): void {
  queryClient.setQueriesData<Pages>({ queryKey: recordingKeys.infinite }, (current) =>
    current
      ? { ...current, pages: current.pages.map((page) => ({ ...page, data: edit(page.data) })) }
      : current,
  );
}

export function removeCachedRecording(queryClient: QueryClient, id: string): void {
  editCachedRecordings(queryClient, (list) => list.filter((recording) => recording.id !== id));
}

export function updateCachedRecording(
  queryClient: QueryClient,
  id: string,
  fields: Partial<Recording>,
): void {
  editCachedRecordings(queryClient, (list) =>
    list.map((recording) => (recording.id === id ? { ...recording, ...fields } : recording)),
  );
}
