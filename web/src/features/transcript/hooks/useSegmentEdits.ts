// Text edits and splits of a recording's segments: shown at once, sent to the service,
// and taken back one by one when it refuses them. An edit finds its segment again by the
// segment itself, so a split elsewhere in the meantime cannot move it onto a neighbour.
import { useQueryClient } from '@tanstack/react-query';
import { useCallback, useState } from 'react';
import { postTranscriptBatch } from '../../../lib/speakers/api/transcript-batch';
import {
  beginDetailEdit,
  editCachedDetail,
  readCachedDetail,
} from '../../../lib/recordings/detail-cache';
import { detailSegments, withDetailSegments } from '../../../lib/recordings/model/detail-segments';
import {
  mapSegments,
  replaceSegments,
  revertRuns,
  type SegmentChange,
} from '../../../lib/recordings/model/segment-runs';
import type { TranscriptSegment } from '../../../lib/recordings/model/types';
import { toastError, toastSuccess } from '../../../lib/toast';
import { postSegmentReplacement } from '../api/replace-segments';
import type { SplitPlan } from '../model/split';

/** Where the segment is now: at its old place, else wherever it moved; -1 when it is gone. */
export function locateSegment(
  segments: TranscriptSegment[],
  segment: TranscriptSegment,
  index: number,
): number {
  if (segments[index] === segment) return index;
  const moved = segments.indexOf(segment);
  if (moved >= 0 || segment.id === undefined) return moved;
  return segments.findIndex((candidate) => candidate.id === segment.id);
}

export function useSegmentEdits(recordingId: string | undefined) {
  const queryClient = useQueryClient();
  const [savingText, setSavingText] = useState(false);
  const [splitting, setSplitting] = useState(false);

  /** Shows the change, sends it, and takes it back (and says so) when refused. */
  const run = useCallback(
    async (
      change: (
        segments: TranscriptSegment[],
      ) => { change: SegmentChange; send: () => Promise<void> } | null,
      failure: string,
    ): Promise<boolean> => {
      if (!recordingId) return false;
      const release = await beginDetailEdit(queryClient, recordingId);
      try {
        const planned = change(detailSegments(readCachedDetail(queryClient, recordingId)));
        if (!planned) {
          toastError(failure);
          return false;
        }
        editCachedDetail(queryClient, recordingId, (detail) =>
          withDetailSegments(detail, planned.change.segments),
        );
        try {
          await planned.send();
          return true;
        } catch (cause) {
          console.error(`[TranscriptEditor] ${failure}:`, cause);
          editCachedDetail(queryClient, recordingId, (detail) =>
            withDetailSegments(detail, revertRuns(detailSegments(detail), planned.change.runs)),
          );
          toastError(failure);
          return false;
        }
      } finally {
        release();
      }
    },
    [queryClient, recordingId],
  );

  const saveText = useCallback(
    async (segment: TranscriptSegment, index: number, text: string): Promise<boolean> => {
      setSavingText(true);
      try {
        return await run((segments) => {
          const at = locateSegment(segments, segment, index);
          if (at < 0 || !recordingId) return null;
          return {
            change: mapSegments(segments, (current, position) =>
              position === at ? { ...current, text } : undefined,
            ),
            send: () =>
              postTranscriptBatch(recordingId, [{ type: 'edit_text', segmentIndex: at, text }]),
          };
        }, 'Failed to update transcript text');
      } finally {
        setSavingText(false);
      }
    },
    [run, recordingId],
  );

  const split = useCallback(
    async (segment: TranscriptSegment, index: number, plan: SplitPlan): Promise<boolean> => {
      setSplitting(true);
      try {
        const ok = await run((segments) => {
          const at = locateSegment(segments, segment, index);
          if (at < 0 || !recordingId) return null;
          return {
            change: replaceSegments(segments, at, 1, plan.segments),
            send: () =>
              postSegmentReplacement(recordingId, {
                startIndex: at,
                endIndex: at,
                newSegments: plan.pieces,
              }),
          };
        }, 'Failed to split segment');
        if (ok) toastSuccess('Segment split successfully');
        return ok;
      } finally {
        setSplitting(false);
      }
    },
    [run, recordingId],
  );

  return { saveText, split, savingText, splitting };
}
