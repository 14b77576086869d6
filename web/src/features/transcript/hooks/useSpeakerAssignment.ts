// Giving transcript segments another speaker: one of the recording's, a new one, or one
// known from the user's other recordings. When the old speaker also speaks in segments
// that are not selected, the user is asked whether to change those too.
import { useRef, useState } from 'react';
import type { SpeakerSelection } from '../../../lib/speakers/store/useSpeakerSelection';
import type { SpeakerStore } from '../../../lib/speakers/store/useSpeakerStore';
import { speakerShownName } from '../../../lib/speakers/transcript-speaker';
import type { UserSpeaker } from '../../../lib/speakers/user-speaker';
import { toastError, toastSuccess } from '../../../lib/toast';

export interface PendingReassignment {
  segmentIndices: number[];
  targetSpeakerId: string | null;
  oldSpeakerId: string;
  oldSpeakerName?: string;
  newSpeakerName: string;
  totalOldSegments: number;
  isNewSpeaker: boolean;
  isGlobalSpeaker: boolean;
}

const lower = (text: string | null | undefined) => (text ?? '').trim().toLowerCase();
const updated = (name: string) => toastSuccess(`Segment updated to '${name}'`);

export function useSpeakerAssignment(
  store: SpeakerStore,
  selection: SpeakerSelection,
  onDone: () => void,
) {
  const [pickerOpen, setPickerOpen] = useState(false);
  const [pending, setPending] = useState<PendingReassignment | null>(null);
  const [assigning, setAssigning] = useState(false);
  const busy = useRef(false);

  /** Runs one assignment at a time; a second one while it runs is ignored. */
  const exclusive = async (work: () => Promise<void>) => {
    if (busy.current) return;
    busy.current = true;
    setAssigning(true);
    try {
      await work();
    } finally {
      busy.current = false;
      setAssigning(false);
    }
  };

  const finish = () => {
    setPending(null);
    selection.clearSelection();
    onDone();
  };

  const openFor = (indices: number[], commonLabel: string | null) => {
    selection.selectSegments(indices, commonLabel);
    setPickerOpen(true);
    void store.loadSpeakers();
  };

  const needsAsking = (indices: number[]) => {
    const old = store.getOldSpeakerSegmentCount(indices);
    return old.speakerId && old.totalCount > indices.length
      ? { ...old, speakerId: old.speakerId }
      : null;
  };

  const directAssign = (speakerId: string) =>
    exclusive(async () => {
      const indices = selection.selectedSegmentIndices;
      const chosen = store.speakers.find((speaker) => speaker.speakerId === speakerId);
      const name = chosen ? speakerShownName(chosen) : 'new speaker';
      const old = needsAsking(indices);
      setPickerOpen(false);
      if (old && old.speakerId !== speakerId) {
        setPending({
          segmentIndices: indices,
          targetSpeakerId: speakerId,
          oldSpeakerId: old.speakerId,
          oldSpeakerName: old.speakerName,
          newSpeakerName: name,
          totalOldSegments: old.totalCount,
          isNewSpeaker: false,
          isGlobalSpeaker: false,
        });
        return;
      }
      if (await store.changeSpeakerForSegments(indices, speakerId, { silent: true })) {
        updated(name);
        finish();
      }
    });

  const createAndAssign = (typed: string) =>
    exclusive(async () => {
      const name = typed.trim();
      if (!name) return;
      const exists = store.speakers.some(
        (speaker) => lower(speaker.name || speaker.label) === lower(name),
      );
      if (exists) return;
      const indices = selection.selectedSegmentIndices;
      const old = needsAsking(indices);
      setPickerOpen(false);
      if (old) {
        setPending({
          segmentIndices: indices,
          targetSpeakerId: null,
          oldSpeakerId: old.speakerId,
          oldSpeakerName: old.speakerName,
          newSpeakerName: name,
          totalOldSegments: old.totalCount,
          isNewSpeaker: true,
          isGlobalSpeaker: false,
        });
        return;
      }
      const created = await store.createSpeaker(name, { silent: true });
      if (!created) return;
      const ok =
        indices.length === 0 ||
        (await store.changeSpeakerForSegments(indices, created.speakerId, {
          silent: true,
          speakersOverride: [created],
        }));
      if (ok) {
        updated(name);
        finish();
      }
    });

  const assignGlobalSpeaker = (global: UserSpeaker) =>
    exclusive(async () => {
      const name = global.name ?? '';
      const indices = selection.selectedSegmentIndices;
      const old = store.getOldSpeakerSegmentCount(indices);
      setPickerOpen(false);
      if (old.speakerId) {
        if (old.totalCount > indices.length) {
          setPending({
            segmentIndices: indices,
            targetSpeakerId: global.speakerId,
            oldSpeakerId: old.speakerId,
            oldSpeakerName: old.speakerName,
            newSpeakerName: name,
            totalOldSegments: old.totalCount,
            isNewSpeaker: false,
            isGlobalSpeaker: true,
          });
          return;
        }
        if (
          await store.replaceAllSegmentsOfSpeaker(old.speakerId, global.speakerId, {
            newSpeakerName: name,
          })
        ) {
          updated(name);
          finish();
        }
        return;
      }
      const created = await store.createSpeaker(name, {
        speakerId: global.speakerId,
        silent: true,
      });
      if (!created) {
        toastError('Failed to add speaker to recording');
        return;
      }
      if (indices.length === 0) {
        toastSuccess(`Added ${name} to this recording`);
        return;
      }
      if (
        await store.changeSpeakerForSegments(indices, created.speakerId, {
          silent: true,
          speakersOverride: [created],
        })
      ) {
        updated(name);
        finish();
      }
    });

  const replaceAll = () =>
    exclusive(async () => {
      if (!pending) return;
      if (pending.isNewSpeaker) {
        const created = await store.createSpeaker(pending.newSpeakerName, { silent: true });
        if (
          created &&
          (await store.replaceAllSegmentsOfSpeaker(pending.oldSpeakerId, created.speakerId))
        )
          toastSuccess(`All segments updated to '${pending.newSpeakerName}'`);
      } else if (pending.targetSpeakerId) {
        await store.replaceAllSegmentsOfSpeaker(
          pending.oldSpeakerId,
          pending.targetSpeakerId,
          pending.isGlobalSpeaker ? { newSpeakerName: pending.newSpeakerName } : {},
        );
      }
      finish();
    });

  const replaceSelected = () =>
    exclusive(async () => {
      if (!pending) return;
      let targetId = pending.targetSpeakerId;
      let override;
      if (pending.isNewSpeaker || pending.isGlobalSpeaker) {
        const created = await store.createSpeaker(pending.newSpeakerName, {
          speakerId: pending.isGlobalSpeaker ? (pending.targetSpeakerId ?? undefined) : undefined,
          silent: true,
        });
        if (!created) {
          finish();
          return;
        }
        targetId = created.speakerId;
        override = [created];
      }
      if (
        targetId &&
        (await store.changeSpeakerForSegments(pending.segmentIndices, targetId, {
          speakersOverride: override,
        }))
      )
        updated(pending.newSpeakerName);
      finish();
    });

  return {
    pickerOpen,
    closePicker: () => setPickerOpen(false),
    openFor,
    pending,
    cancelPending: () => setPending(null),
    assigning,
    directAssign: (speakerId: string) => void directAssign(speakerId),
    createAndAssign: (name: string) => void createAndAssign(name),
    assignGlobalSpeaker: (speaker: UserSpeaker) => void assignGlobalSpeaker(speaker),
    replaceAll: () => void replaceAll(),
    replaceSelected: () => void replaceSelected(),
  };
}
