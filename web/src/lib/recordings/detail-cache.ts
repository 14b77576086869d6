// The open recording's detail as edits change it: in the query cache, which every screen
// of the recording reads, and in the local copy that lets it open at once next time.
import type { QueryClient } from '@tanstack/react-query';
import { saveCachedRecordingDetail } from './cache/recordings-cache';
import { holdDetailRefetch } from './detail-refetch-hold';
import type { RecordingDetail } from './model/types';
import { recordingDetailKey } from './query-keys';

export function readCachedDetail(
  queryClient: QueryClient,
  recordingId: string,
): RecordingDetail | undefined {
  return queryClient.getQueryData<RecordingDetail>(recordingDetailKey(recordingId));
}

/** Applies `change` to the cached detail (when there is one) and saves the local copy. */
export function editCachedDetail(
  queryClient: QueryClient,
  recordingId: string,
  change: (detail: RecordingDetail) => RecordingDetail,
): RecordingDetail | undefined {
  const current = readCachedDetail(queryClient, recordingId);
  if (!current) return undefined;
  const next = change(current);
  if (next === current) return current;
  queryClient.setQueryData(recordingDetailKey(recordingId), next);
  saveCachedRecordingDetail(recordingId, next).catch((cause: unknown) =>
    console.error('[RecordingDetail] Failed to save local recording detail:', cause),
  );
  return next;
}

/**
 * Starts an edit of the detail: refetches are held and any fetch under way is dropped, so
 * neither can overwrite what the edit shows. Call the release once the answer is applied.
 */
export async function beginDetailEdit(
  queryClient: QueryClient,
  recordingId: string,
): Promise<() => void> {
  const release = holdDetailRefetch(recordingId);
  await queryClient.cancelQueries({ queryKey: recordingDetailKey(recordingId), exact: true });
  return release;
}
