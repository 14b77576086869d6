// The speakers of one recording, for the screen that shows them: loaded when first needed,
// changed at once on screen and in the cached detail, and put back change by change when
// the service refuses one. The list itself is one query per recording (speakers-query.ts);
// which segments a change applies to is the screen's own (useSpeakerSelection.ts).
import { useQuery } from '@tanstack/react-query';
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { detailSegments, withDetailSegments } from '../../recordings/model/detail-segments';
import type { TranscriptSegment } from '../../recordings/model/types';
import { recordingDetailKey } from '../../recordings/query-keys';
import { toastError } from '../../toast';
import { postSpeaker } from '../api/create-speaker';
import { deleteSpeakerByLabel } from '../api/delete-speaker';
import { postSpeakerMerge } from '../api/merge-speakers';
import { putSpeakerName, type RenameScope } from '../api/rename-speaker';
import { putSpeakerReplacement } from '../api/replace-speaker';
import { postTranscriptBatch } from '../api/transcript-batch';
import { USER_SPEAKER_PREFIX, segmentSpeakerKey } from '../display-names';
import { sortByName } from '../order';
import { recountSpeakers, speakerShownName, type TranscriptSpeaker } from '../transcript-speaker';
import { withSpeakersMap } from './detail-speakers';
import { writeLocalSpeakers } from './local-copy';
import { relabelSegmentsAt, relabelSpeakerSegments } from './segment-relabels';
import { recordingSpeakersQuery } from './speakers-query';
import { appendSpeaker, removeSpeakers, replaceSpeaker } from './speaker-list-edits';
import { useSpeakerChange } from './useSpeakerChange';

export interface OldSpeakerCount {
  speakerId: string | null;
  speakerName?: string;
  totalCount: number;
}

const newUserSpeakerId = () => `${USER_SPEAKER_PREFIX}${crypto.randomUUID()}`;

function matchesKey(speaker: TranscriptSpeaker, key: string): boolean {
  return key !== '' && (speaker.label === key || speaker.speakerId === key);
}

/** One store serves one recording: a screen showing another recording makes a new store. */
export function useSpeakerStore(recordingId: string | undefined, segments: TranscriptSegment[]) {
  const { runChange, queryClient, readList, writeList, writeDetail, withListMap } =
    useSpeakerChange(recordingId);
  const listNow = useCallback(() => readList() ?? [], [readList]);
  // Renames, merges and moves of segments are written by the service into the recording's
  // notes too (summary, action items, mind maps): those are fetched again.
  const refetchNotes = useCallback(
    (ok: boolean) => {
      if (ok && recordingId)
        void queryClient.invalidateQueries({ queryKey: recordingDetailKey(recordingId) });
      return ok;
    },
    [queryClient, recordingId],
  );
  const query = useQuery({ ...recordingSpeakersQuery(recordingId ?? ''), enabled: false });
  const list = useMemo(() => (recordingId ? (query.data ?? []) : []), [recordingId, query.data]);
  const hasLoaded = Boolean(recordingId) && query.data !== undefined;
  const [error, setError] = useState<string | null>(null);
  const loading = !hasLoaded && query.isFetching;
  // The local copy only paints the first view: the service is asked once per store.
  const askedService = useRef(false);

  const speakers = useMemo(
    () => sortByName(recountSpeakers(list, segments), (speaker) => speaker.name || speaker.label),
    [list, segments],
  );

  // The copy follows every change, counts included.
  useEffect(() => {
    if (recordingId && hasLoaded) writeLocalSpeakers(recordingId, speakers);
  }, [recordingId, hasLoaded, speakers]);

  const loadSpeakers = useCallback(
    async ({ force = false }: { force?: boolean } = {}): Promise<TranscriptSpeaker[]> => {
      if (!recordingId) return [];
      const current = readList();
      if (current && askedService.current && !force) return current;
      askedService.current = true;
      try {
        const loaded = await queryClient.fetchQuery({
          ...recordingSpeakersQuery(recordingId),
          staleTime: 0,
        });
        writeLocalSpeakers(recordingId, loaded);
        writeDetail((detail) => withSpeakersMap(detail, loaded));
        setError(null);
        return loaded;
      } catch (cause) {
        console.error('[SpeakerStore] Failed to load speakers:', cause);
        setError('Failed to load speakers');
        toastError('Failed to load speakers');
        return readList() ?? [];
      }
    },
    [recordingId, queryClient, readList, writeDetail],
  );

  const createSpeaker = useCallback(
    async (
      name: string,
      { speakerId, silent = false }: { speakerId?: string; silent?: boolean } = {},
    ): Promise<TranscriptSpeaker | null> => {
      const trimmed = name.trim();
      if (!recordingId) return null;
      if (!trimmed) {
        setError('Speaker name is required');
        return null;
      }
      const id = speakerId ?? newUserSpeakerId();
      const draft: TranscriptSpeaker = {
        id,
        speakerId: id,
        label: newUserSpeakerId(),
        name: trimmed,
        source: 'user',
        segmentCount: 0,
      };
      const outcome: { created: TranscriptSpeaker | null } = { created: null };
      const ok = await runChange({
        plan: (current) => appendSpeaker(current, draft),
        call: () =>
          postSpeaker(recordingId, {
            speakerId: id,
            speakerLabel: draft.label,
            speakerName: trimmed,
          }),
        success: 'Speaker created',
        failure: 'Failed to create speaker',
        silent,
        onAnswer: (reply) => {
          const fields: Partial<TranscriptSpeaker> = {};
          if (reply.speakerId)
            Object.assign(fields, { id: reply.speakerId, speakerId: reply.speakerId });
          if (reply.label) fields.label = reply.label;
          if (typeof reply.name === 'string') fields.name = reply.name;
          const change = replaceSpeaker(listNow(), id, fields);
          writeList(change.list);
          outcome.created =
            change.list.find((speaker) => speaker.speakerId === (reply.speakerId ?? id)) ?? draft;
          writeDetail(withListMap);
        },
      });
      return ok ? outcome.created : null;
    },
    [recordingId, runChange, listNow, writeList, writeDetail, withListMap],
  );

  const renameSpeaker = useCallback(
    async (speakerId: string, name: string, scope?: RenameScope): Promise<boolean> => {
      const trimmed = name.trim();
      if (!trimmed) {
        setError('Speaker name is required');
        return false;
      }
      if (!recordingId) return false;
      const outcome = { moved: false };
      const ok = await runChange({
        plan: (current) => replaceSpeaker(current, speakerId, { name: trimmed }),
        call: () => putSpeakerName(recordingId, speakerId, trimmed, scope),
        success: 'Speaker renamed',
        failure: 'Failed to rename speaker',
        onAnswer: (reply) => {
          const old = listNow().find((speaker) => speaker.speakerId === speakerId);
          if (reply.speakerId && reply.speakerId !== speakerId && old) {
            // The service moved the name onto a speaker it already knew: follow it there.
            outcome.moved = true;
            const label = reply.label ?? old.label;
            const change = replaceSpeaker(listNow(), speakerId, {
              id: reply.speakerId,
              speakerId: reply.speakerId,
              label,
              name: typeof reply.name === 'string' ? reply.name : trimmed,
            });
            writeList(change.list);
            const relabelled = change.list;
            writeDetail((detail) =>
              withSpeakersMap(
                withDetailSegments(
                  detail,
                  relabelSpeakerSegments(detailSegments(detail), [old.label, old.speakerId], label)
                    .segments,
                ),
                relabelled,
              ),
            );
          } else if (typeof reply.name === 'string') {
            writeList(replaceSpeaker(listNow(), speakerId, { name: reply.name }).list);
            writeDetail(withListMap);
          }
        },
      });
      if (ok && outcome.moved) void loadSpeakers({ force: true });
      return refetchNotes(ok);
    },
    [
      recordingId,
      runChange,
      listNow,
      writeList,
      writeDetail,
      withListMap,
      loadSpeakers,
      refetchNotes,
    ],
  );

  const deleteSpeaker = useCallback(
    async (speakerId: string): Promise<boolean> => {
      const target = listNow().find((speaker) => speaker.speakerId === speakerId);
      if (!recordingId || !target) return false;
      return runChange({
        plan: (current, segments) => ({
          ...removeSpeakers(current, [speakerId]),
          segments: relabelSpeakerSegments(segments, [target.label, target.speakerId], ''),
        }),
        call: () => deleteSpeakerByLabel(recordingId, target.label),
        success: 'Speaker deleted',
        failure: 'Failed to delete speaker',
      });
    },
    [recordingId, runChange, listNow],
  );

  const mergeSpeakers = useCallback(
    async (targetId: string, sourceIds: string[]): Promise<boolean> => {
      const target = listNow().find((speaker) => speaker.speakerId === targetId);
      const sources = listNow().filter(
        (speaker) => sourceIds.includes(speaker.speakerId) && speaker.speakerId !== targetId,
      );
      if (!recordingId || !target || sources.length === 0) return false;
      const keys = sources.flatMap((speaker) => [speaker.label, speaker.speakerId]);
      return runChange({
        plan: (current, segments) => ({
          ...removeSpeakers(
            current,
            sources.map((speaker) => speaker.speakerId),
          ),
          segments: relabelSpeakerSegments(segments, keys, target.label),
        }),
        call: () =>
          postSpeakerMerge(
            recordingId,
            sources.map((speaker) => speaker.label),
            target.label,
          ),
        success: 'Speakers merged',
        failure: 'Failed to merge speakers',
      }).then(refetchNotes);
    },
    [recordingId, runChange, listNow, refetchNotes],
  );

  const changeSpeakerForSegments = useCallback(
    async (
      indices: number[],
      speakerId: string,
      {
        silent = false,
        speakersOverride,
      }: { silent?: boolean; speakersOverride?: TranscriptSpeaker[] } = {},
    ): Promise<boolean> => {
      if (!recordingId || indices.length === 0) return false;
      const target = (speakersOverride ?? listNow()).find(
        (speaker) => speaker.speakerId === speakerId,
      );
      if (!target) {
        setError('Speaker not found');
        return false;
      }
      return runChange({
        plan: (_current, segments) => ({
          segments: relabelSegmentsAt(segments, indices, target.label),
        }),
        call: () =>
          postTranscriptBatch(
            recordingId,
            indices.map((segmentIndex) => ({
              type: 'edit_speaker',
              segmentIndex,
              speakerId: target.speakerId,
            })),
            { editTranslation: true },
          ),
        success: 'Speaker updated',
        failure: 'Failed to update speaker',
        silent,
      }).then(refetchNotes);
    },
    [recordingId, runChange, listNow, refetchNotes],
  );

  const replaceAllSegmentsOfSpeaker = useCallback(
    async (
      oldSpeakerId: string,
      newSpeakerId: string,
      { newSpeakerName }: { newSpeakerName?: string } = {},
    ): Promise<boolean> => {
      const old = listNow().find((speaker) => speaker.speakerId === oldSpeakerId);
      if (!recordingId || !old) return false;
      const known = listNow().find((speaker) => speaker.speakerId === newSpeakerId);
      return runChange({
        plan: (current, segments) =>
          known
            ? {
                segments: relabelSpeakerSegments(segments, [old.label, old.speakerId], known.label),
              }
            : replaceSpeaker(current, oldSpeakerId, {
                id: newSpeakerId,
                speakerId: newSpeakerId,
                ...(newSpeakerName ? { name: newSpeakerName } : {}),
              }),
        call: () =>
          putSpeakerReplacement(recordingId, {
            oldSpeakerId,
            newSpeakerId,
            ...(known ? {} : newSpeakerName ? { newSpeakerName } : {}),
          }),
        success: 'All segments reassigned',
        failure: 'Failed to reassign segments',
      }).then(refetchNotes);
    },
    [recordingId, runChange, listNow, refetchNotes],
  );

  const getOldSpeakerSegmentCount = useCallback(
    (indices: number[]): OldSpeakerCount => {
      const first = indices[0] === undefined ? undefined : segments[indices[0]];
      const key = first ? segmentSpeakerKey(first) : '';
      const speaker = speakers.find((entry) => matchesKey(entry, key));
      if (!speaker) return { speakerId: null, totalCount: 0 };
      return {
        speakerId: speaker.speakerId,
        speakerName: speakerShownName(speaker),
        totalCount: speaker.segmentCount,
      };
    },
    [segments, speakers],
  );

  return {
    speakers,
    loading,
    error,
    hasLoaded,
    loadSpeakers,
    createSpeaker,
    renameSpeaker,
    deleteSpeaker,
    mergeSpeakers,
    changeSpeakerForSegments,
    replaceAllSegmentsOfSpeaker,
    getOldSpeakerSegmentCount,
  };
}

export type SpeakerStore = ReturnType<typeof useSpeakerStore>;
