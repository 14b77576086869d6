// One changing speaker operation as a mutation: the change shows at once in the speaker
// list and the cached detail, is sent, and on refusal exactly this change is taken back
// (changes made meanwhile stay) with the operation's failure toast.
import { useMutation, useQueryClient } from '@tanstack/react-query';
import { useCallback } from 'react';
import { beginDetailEdit, editCachedDetail, readCachedDetail } from '../../recordings/detail-cache';
import { detailSegments, withDetailSegments } from '../../recordings/model/detail-segments';
import { revertRuns, type SegmentChange } from '../../recordings/model/segment-runs';
import type { RecordingDetail, TranscriptSegment } from '../../recordings/model/types';
import { toastError, toastSuccess } from '../../toast';
import type { TranscriptSpeaker } from '../transcript-speaker';
import { withSpeakersMap } from './detail-speakers';
import { recordingSpeakersKey } from './speakers-query';
import { revertSpeakerEntries, type SpeakerEntryChange } from './speaker-list-edits';

export interface PlannedChange {
  list?: TranscriptSpeaker[];
  entries?: SpeakerEntryChange[];
  segments?: SegmentChange;
}

export interface ChangeSpec<T> {
  plan: (list: TranscriptSpeaker[], segments: TranscriptSegment[]) => PlannedChange;
  call: () => Promise<T>;
  success: string;
  failure: string;
  silent?: boolean;
  onAnswer?: (answer: T) => void;
}

interface Applied {
  planned: PlannedChange;
  release: () => void;
}

/** Reading and writing one recording's speaker list and detail, as the operations need. */
export function useSpeakerCache(recordingId: string | undefined) {
  const queryClient = useQueryClient();

  const readList = useCallback(
    (): TranscriptSpeaker[] | undefined =>
      recordingId
        ? queryClient.getQueryData<TranscriptSpeaker[]>(recordingSpeakersKey(recordingId))
        : undefined,
    [queryClient, recordingId],
  );

  /** Writes the list; a list never loaded stays unloaded (the service's list comes first). */
  const writeList = useCallback(
    (next: TranscriptSpeaker[], { load = false }: { load?: boolean } = {}) => {
      if (!recordingId || (!load && readList() === undefined)) return;
      queryClient.setQueryData(recordingSpeakersKey(recordingId), next);
    },
    [queryClient, recordingId, readList],
  );

  const writeDetail = useCallback(
    (change: (detail: RecordingDetail) => RecordingDetail) => {
      if (recordingId) editCachedDetail(queryClient, recordingId, change);
    },
    [queryClient, recordingId],
  );

  /** The detail's speaker map follows the list once the list is known. */
  const withListMap = useCallback(
    (detail: RecordingDetail) => {
      const list = readList();
      return list ? withSpeakersMap(detail, list) : detail;
    },
    [readList],
  );

  return { queryClient, readList, writeList, writeDetail, withListMap };
}

export function useSpeakerChange(recordingId: string | undefined) {
  const cache = useSpeakerCache(recordingId);
  const { queryClient, readList, writeList, writeDetail, withListMap } = cache;

  const mutation = useMutation<unknown, unknown, ChangeSpec<unknown>, Applied>({
    onMutate: async (spec) => {
      const release = await beginDetailEdit(queryClient, recordingId ?? '');
      const before = detailSegments(readCachedDetail(queryClient, recordingId ?? ''));
      const planned = spec.plan(readList() ?? [], before);
      if (planned.list) writeList(planned.list);
      writeDetail((detail) =>
        withListMap(
          planned.segments ? withDetailSegments(detail, planned.segments.segments) : detail,
        ),
      );
      return { planned, release };
    },
    mutationFn: (spec) => spec.call(),
    onSuccess: (answer, spec) => {
      spec.onAnswer?.(answer);
      if (!spec.silent) toastSuccess(spec.success);
    },
    onError: (cause, spec, applied) => {
      console.error(`[SpeakerStore] ${spec.failure}:`, cause);
      const list = readList();
      if (list) writeList(revertSpeakerEntries(list, applied?.planned.entries ?? []));
      const runs = applied?.planned.segments?.runs ?? [];
      writeDetail((detail) =>
        withListMap(
          runs.length > 0
            ? withDetailSegments(detail, revertRuns(detailSegments(detail), runs))
            : detail,
        ),
      );
      toastError(spec.failure);
    },
    onSettled: (_answer, _error, _spec, applied) => applied?.release(),
  });

  const { mutateAsync } = mutation;
  /** Runs a change; true when the service took it. */
  const runChange = useCallback(
    async <T>(spec: ChangeSpec<T>): Promise<boolean> => {
      if (!recordingId) return false;
      try {
        await mutateAsync(spec as ChangeSpec<unknown>);
        return true;
      } catch {
        return false;
      }
    },
    [mutateAsync, recordingId],
  );

  return { runChange, ...cache };
}
