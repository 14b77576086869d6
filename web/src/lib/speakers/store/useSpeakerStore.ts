// The speakers of one recording, for the screen that shows them: loaded when first needed,
// changed at once on screen and in the cached detail, and put back change by change when
// the service refuses one. Each screen that edits speakers holds a store of its own.
import { useQueryClient } from '@tanstack/react-query';
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { beginDetailEdit, editCachedDetail, readCachedDetail } from '../../recordings/detail-cache';
import { detailSegments, withDetailSegments } from '../../recordings/model/detail-segments';
import { revertRuns, type SegmentChange } from '../../recordings/model/segment-runs';
import type { RecordingDetail, TranscriptSegment } from '../../recordings/model/types';
import { toastError, toastSuccess } from '../../toast';
import { postSpeaker } from '../api/create-speaker';
import { deleteSpeakerByLabel } from '../api/delete-speaker';
import { postSpeakerMerge } from '../api/merge-speakers';
import { putSpeakerName, type RenameScope } from '../api/rename-speaker';
import { putSpeakerReplacement } from '../api/replace-speaker';
import { postTranscriptBatch } from '../api/transcript-batch';
import { fetchTranscriptSpeakers } from '../api/transcript-speakers';
import { USER_SPEAKER_PREFIX, segmentSpeakerKey } from '../display-names';
import { sortByName } from '../order';
import { recountSpeakers, type TranscriptSpeaker } from '../transcript-speaker';
import { withSpeakersMap } from './detail-speakers';
import { readLocalSpeakers, writeLocalSpeakers } from './local-copy';
import { relabelSegmentsAt, relabelSpeakerSegments } from './segment-relabels';
import {
  appendSpeaker,
  removeSpeakers,
  replaceSpeaker,
  revertSpeakerEntries,
  type SpeakerEntryChange,
} from './speaker-list-edits';

export interface OldSpeakerCount {
  speakerId: string | null;
  speakerName?: string;
  totalCount: number;
}

interface PlannedChange {
  list?: TranscriptSpeaker[];
  entries?: SpeakerEntryChange[];
  segments?: SegmentChange;
}

interface ChangeSpec<T> {
  plan: (list: TranscriptSpeaker[], segments: TranscriptSegment[]) => PlannedChange;
  call: () => Promise<T>;
  success: string;
  failure: string;
  silent?: boolean;
  onAnswer?: (answer: T) => void;
}

const newUserSpeakerId = () => `${USER_SPEAKER_PREFIX}${crypto.randomUUID()}`;

function matchesKey(speaker: TranscriptSpeaker, key: string): boolean {
  return key !== '' && (speaker.label === key || speaker.speakerId === key);
}

type SpeakerChoice = { label: string } | { speakerId: string } | null;

/** One store serves one recording: a screen showing another recording makes a new store. */
export function useSpeakerStore(recordingId: string | undefined, segments: TranscriptSegment[]) {
  const queryClient = useQueryClient();
  // A recording opened before starts from its local copy, counted as loaded. The copy only
  // fills the picker until the service answers: the detail's own names may be newer.
  const [initial] = useState(() => (recordingId ? readLocalSpeakers(recordingId) : null));
  const [list, setListState] = useState<TranscriptSpeaker[]>(initial ?? []);
  const listRef = useRef(list);
  const [loading, setLoading] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [hasLoaded, setHasLoaded] = useState(initial !== null);
  const hasLoadedRef = useRef(initial !== null);
  // The local copy only paints the first view: the service is asked once per store.
  const askedService = useRef(false);
  const [selectedSegmentIndices, setSelectedSegmentIndices] = useState<number[]>([]);
  // A preselection names a label, resolved against the list as it changes; a choice names an id.
  const [choice, setChoice] = useState<SpeakerChoice>(null);

  const setList = useCallback((next: TranscriptSpeaker[]) => {
    listRef.current = next;
    setListState(next);
  }, []);

  const markLoaded = useCallback(() => {
    hasLoadedRef.current = true;
    setHasLoaded(true);
  }, []);

  const writeDetail = useCallback(
    (change: (detail: RecordingDetail) => RecordingDetail) => {
      if (recordingId) editCachedDetail(queryClient, recordingId, change);
    },
    [queryClient, recordingId],
  );

  const speakers = useMemo(
    () => sortByName(recountSpeakers(list, segments), (speaker) => speaker.name || speaker.label),
    [list, segments],
  );

  // The copy follows every change, counts included.
  useEffect(() => {
    if (recordingId && hasLoaded) writeLocalSpeakers(recordingId, speakers);
  }, [recordingId, hasLoaded, speakers]);

  const selectedSpeakerId = useMemo(() => {
    if (!choice) return null;
    if ('speakerId' in choice) return choice.speakerId;
    return list.find((speaker) => matchesKey(speaker, choice.label))?.speakerId ?? null;
  }, [choice, list]);

  const loadSpeakers = useCallback(
    async ({ force = false }: { force?: boolean } = {}): Promise<TranscriptSpeaker[]> => {
      if (!recordingId) return [];
      if (hasLoadedRef.current && askedService.current && !force) return listRef.current;
      askedService.current = true;
      if (!hasLoadedRef.current) setLoading(true);
      try {
        const loaded = await fetchTranscriptSpeakers(recordingId);
        setList(loaded);
        writeLocalSpeakers(recordingId, loaded);
        writeDetail((detail) => withSpeakersMap(detail, loaded));
        markLoaded();
        setError(null);
        return loaded;
      } catch (cause) {
        console.error('[SpeakerStore] Failed to load speakers:', cause);
        setError('Failed to load speakers');
        toastError('Failed to load speakers');
        return listRef.current;
      } finally {
        setLoading(false);
      }
    },
    [recordingId, setList, writeDetail, markLoaded],
  );

  /** Shows a change at once, sends it, and takes back exactly this change when refused. */
  const runChange = useCallback(
    async <T>(spec: ChangeSpec<T>): Promise<boolean> => {
      if (!recordingId) return false;
      const release = await beginDetailEdit(queryClient, recordingId);
      try {
        const before = detailSegments(readCachedDetail(queryClient, recordingId));
        const planned = spec.plan(listRef.current, before);
        if (planned.list) setList(planned.list);
        const applied = listRef.current;
        writeDetail((detail) => {
          let next = planned.segments
            ? withDetailSegments(detail, planned.segments.segments)
            : detail;
          if (hasLoadedRef.current) next = withSpeakersMap(next, applied);
          return next;
        });
        try {
          const answer = await spec.call();
          spec.onAnswer?.(answer);
          if (!spec.silent) toastSuccess(spec.success);
          return true;
        } catch (cause) {
          console.error(`[SpeakerStore] ${spec.failure}:`, cause);
          const restored = revertSpeakerEntries(listRef.current, planned.entries ?? []);
          setList(restored);
          writeDetail((detail) => {
            const runs = planned.segments?.runs ?? [];
            let next =
              runs.length > 0
                ? withDetailSegments(detail, revertRuns(detailSegments(detail), runs))
                : detail;
            if (hasLoadedRef.current) next = withSpeakersMap(next, restored);
            return next;
          });
          toastError(spec.failure);
          return false;
        }
      } finally {
        release();
      }
    },
    [queryClient, recordingId, setList, writeDetail],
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
          const change = replaceSpeaker(listRef.current, id, fields);
          setList(change.list);
          outcome.created =
            change.list.find((speaker) => speaker.speakerId === (reply.speakerId ?? id)) ?? draft;
          const merged = listRef.current;
          writeDetail((detail) => withSpeakersMap(detail, merged));
        },
      });
      return ok ? outcome.created : null;
    },
    [recordingId, runChange, setList, writeDetail],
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
          const old = listRef.current.find((speaker) => speaker.speakerId === speakerId);
          if (reply.speakerId && reply.speakerId !== speakerId && old) {
            // The service moved the name onto a speaker it already knew: follow it there.
            outcome.moved = true;
            const label = reply.label ?? old.label;
            const change = replaceSpeaker(listRef.current, speakerId, {
              id: reply.speakerId,
              speakerId: reply.speakerId,
              label,
              name: typeof reply.name === 'string' ? reply.name : trimmed,
            });
            setList(change.list);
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
            setList(replaceSpeaker(listRef.current, speakerId, { name: reply.name }).list);
            const renamed = listRef.current;
            writeDetail((detail) => withSpeakersMap(detail, renamed));
          }
        },
      });
      if (ok && outcome.moved) void loadSpeakers({ force: true });
      return ok;
    },
    [recordingId, runChange, setList, writeDetail, loadSpeakers],
  );

  const deleteSpeaker = useCallback(
    async (speakerId: string): Promise<boolean> => {
      const target = listRef.current.find((speaker) => speaker.speakerId === speakerId);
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
    [recordingId, runChange],
  );

  const mergeSpeakers = useCallback(
    async (targetId: string, sourceIds: string[]): Promise<boolean> => {
      const target = listRef.current.find((speaker) => speaker.speakerId === targetId);
      const sources = listRef.current.filter(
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
      });
    },
    [recordingId, runChange],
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
      const target = (speakersOverride ?? listRef.current).find(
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
      });
    },
    [recordingId, runChange],
  );

  const replaceAllSegmentsOfSpeaker = useCallback(
    async (
      oldSpeakerId: string,
      newSpeakerId: string,
      { newSpeakerName }: { newSpeakerName?: string } = {},
    ): Promise<boolean> => {
      const old = listRef.current.find((speaker) => speaker.speakerId === oldSpeakerId);
      if (!recordingId || !old) return false;
      const known = listRef.current.find((speaker) => speaker.speakerId === newSpeakerId);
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
      });
    },
    [recordingId, runChange],
  );

  const getOldSpeakerSegmentCount = useCallback(
    (indices: number[]): OldSpeakerCount => {
      const first = indices[0] === undefined ? undefined : segments[indices[0]];
      const key = first ? segmentSpeakerKey(first) : '';
      const speaker = speakers.find((entry) => matchesKey(entry, key));
      if (!speaker) return { speakerId: null, totalCount: 0 };
      return {
        speakerId: speaker.speakerId,
        speakerName: speaker.name || speaker.label,
        totalCount: speaker.segmentCount,
      };
    },
    [segments, speakers],
  );

  const selectSegments = useCallback((indices: number[], label?: string | null) => {
    setSelectedSegmentIndices(indices);
    setChoice(label ? { label } : null);
  }, []);

  const clearSelection = useCallback(() => {
    setSelectedSegmentIndices([]);
    setChoice(null);
  }, []);

  const setSelectedSpeakerId = useCallback(
    (speakerId: string | null) => setChoice(speakerId ? { speakerId } : null),
    [],
  );

  return {
    speakers,
    loading,
    error,
    hasLoaded,
    selectedSegmentIndices,
    selectedSpeakerId,
    loadSpeakers,
    createSpeaker,
    renameSpeaker,
    deleteSpeaker,
    mergeSpeakers,
    changeSpeakerForSegments,
    replaceAllSegmentsOfSpeaker,
    getOldSpeakerSegmentCount,
    selectSegments,
    clearSelection,
    setSelectedSegmentIndices,
    setSelectedSpeakerId,
  };
}

export type SpeakerStore = ReturnType<typeof useSpeakerStore>;
