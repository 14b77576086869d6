// One pass of the poller: every recording still being processed is asked for afresh, in
// parallel; a recording is done when the service has finished it or after 600 s.
import type { QueryClient } from '@tanstack/react-query';
import type { RecordingDetail } from '../../../lib/recordings/model/types';
import { isRecordingProcessing } from '../../../lib/recordings/model/processing';
import { PROCESSING_LIMIT_MS } from '../../../lib/recordings/model/processing-stall';
import { recordingKeys } from '../model/query-keys';

export const POLL_INTERVAL_MS = 6_000;
export const POLL_LIMIT_MS = PROCESSING_LIMIT_MS;

export interface PollDeps {
  queryClient: QueryClient;
  fetchDetail: (recordingId: string) => Promise<RecordingDetail>;
  now: () => number;
}

/** Gives the ids that are done; `entries` maps an id to when it entered the poll set. */
export async function runPollPass(
  entries: ReadonlyMap<string, number>,
  deps: PollDeps,
): Promise<string[]> {
  const outcomes = await Promise.all(
    [...entries].map(async ([recordingId, startedAt]) => {
      if (deps.now() - startedAt > POLL_LIMIT_MS) {
        console.warn(
          `[SummarizationPolling] Timed out waiting for ${recordingId} after ${POLL_LIMIT_MS / 1000}s`,
        );
        void deps.queryClient.invalidateQueries({ queryKey: recordingKeys.detail(recordingId) });
        return recordingId;
      }
      try {
        const detail = await deps.fetchDetail(recordingId);
        if (detail?.recording?.id)
          deps.queryClient.setQueryData(recordingKeys.detail(recordingId), detail);
        return isRecordingProcessing(detail) ? undefined : recordingId;
      } catch (cause) {
        console.error(`[SummarizationPolling] Network error polling ${recordingId}:`, cause);
        return undefined;
      }
    }),
  );
  return outcomes.filter((id): id is string => id !== undefined);
}
