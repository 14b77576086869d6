// One recording's detail: the service's answer when there is one, else the local copy, so
// a recording opens at once and is replaced when the service answers. Refetched every 6 s
// while the service still processes it.
import { useQuery, useQueryClient } from '@tanstack/react-query';
import { useCallback } from 'react';
import { useAuth } from '../../../lib/auth/useAuth';
import {
  deleteCachedRecordingDetail,
  getCachedRecordingDetail,
  saveCachedRecordingDetail,
} from '../../../lib/recordings/cache/recordings-cache';
import type { RecordingDetail, Tag } from '../../../lib/recordings/model/types';
import { summaryText } from '../../../lib/recordings/model/summary';
import { useCurrentOrganization } from '../../../lib/organization/api/current-organization';
import { orgContextOf } from '../../../lib/organization/organization';
import { fetchAndCacheRecordingDetail, toDetailError } from '../api/recording-detail';
import { isRecordingProcessing } from '../../../lib/recordings/model/processing';
import { useDetailRefetchHeld } from '../../../lib/recordings/detail-refetch-hold';
import { recordingKeys } from '../model/query-keys';

export const DETAIL_POLL_MS = 6_000;

function saveCopy(id: string, detail: RecordingDetail): void {
  saveCachedRecordingDetail(id, detail).catch((cause: unknown) =>
    console.error('[useRecordingDetail] Failed to save local recording detail:', cause),
  );
}

/** The summary version's text replaced: in `v2` when it has a summary, else at the top level. */
function withSummaryMarkdown(
  detail: RecordingDetail,
  versionId: string,
  markdown: string,
): RecordingDetail {
  const version = detail.summarizations?.[versionId];
  if (!version) return detail;
  const next =
    version.v2 && version.v2.summary !== undefined
      ? { ...version, v2: { ...version.v2, summary: { markdown } } }
      : { ...version, summary: { markdown } };
  return { ...detail, summarizations: { ...detail.summarizations, [versionId]: next } };
}

/** The summary version's text as `withSummaryMarkdown` keeps it; undefined without one. */
function summaryMarkdownOf(detail: RecordingDetail | undefined, versionId: string) {
  const version = detail?.summarizations?.[versionId];
  if (!version) return undefined;
  const text = summaryText(version.v2?.summary ?? version.summary);
  return text.trim() === '' ? undefined : text;
}

export function useRecordingDetail(recordingId: string | undefined) {
  const queryClient = useQueryClient();
  const { user } = useAuth();
  const organization = useCurrentOrganization();
  const orgSettled = organization.isSuccess || organization.isError || !user;
  const orgContext = orgContextOf(organization.data);
  const id = recordingId ?? '';
  // An edit on its way to the service holds refetches until its answer is applied.
  const editing = useDetailRefetchHeld(id);

  const remote = useQuery({
    queryKey: recordingKeys.detail(id),
    queryFn: () => {
      if (!recordingId) throw new Error('No recording ID');
      return fetchAndCacheRecordingDetail(recordingId, orgContext);
    },
    enabled: Boolean(recordingId) && orgSettled && !editing,
    staleTime: 30_000,
    refetchInterval: (query) => (isRecordingProcessing(query.state.data) ? DETAIL_POLL_MS : false),
  });
  const local = useQuery({
    queryKey: recordingKeys.localDetail(id),
    queryFn: () => getCachedRecordingDetail(id),
    enabled: Boolean(recordingId),
    staleTime: Infinity,
  });

  const data = remote.data ?? local.data ?? undefined;
  const failure = remote.error ? toDetailError(remote.error) : null;

  const edit = useCallback(
    (change: (detail: RecordingDetail) => RecordingDetail) => {
      const current = queryClient.getQueryData<RecordingDetail>(recordingKeys.detail(id)) ?? data;
      if (!current) return undefined;
      const next = change(current);
      queryClient.setQueryData(recordingKeys.detail(id), next);
      saveCopy(id, next);
      return next;
    },
    [queryClient, id, data],
  );

  return {
    data,
    loading:
      !data && (remote.isLoading || local.isLoading || (Boolean(recordingId) && !orgSettled)),
    isInitialFetching: remote.dataUpdatedAt === 0 && remote.isFetching && !remote.isError,
    error: data ? null : failure,
    syncError: data ? failure : null,
    isPolling: isRecordingProcessing(data),
    refetch: () => remote.refetch(),
    /** Any change to the cached detail and its local copy; gives the new detail. */
    editDetail: edit,
    updateTags: (tags: Tag[]) => {
      edit((detail) => ({ ...detail, tags }));
      void queryClient.invalidateQueries({ queryKey: recordingKeys.all });
    },
    updateRecordingTitle: (title: string) =>
      edit((detail) => ({ ...detail, recording: { ...detail.recording, title } })),
    updateSummaryMarkdown: (versionId: string, markdown: string) =>
      edit((detail) => withSummaryMarkdown(detail, versionId, markdown)),
    /** The summary version's text in the cached detail (the text the service last took). */
    summaryMarkdown: (versionId: string) =>
      summaryMarkdownOf(
        queryClient.getQueryData<RecordingDetail>(recordingKeys.detail(id)) ?? data,
        versionId,
      ),
    deleteFromCache: async () => {
      try {
        await deleteCachedRecordingDetail(id);
      } catch (cause) {
        console.error('[useRecordingDetail] Failed to delete local recording detail:', cause);
      }
      queryClient.removeQueries({ queryKey: recordingKeys.detail(id) });
    },
    orgContext,
  };
}
