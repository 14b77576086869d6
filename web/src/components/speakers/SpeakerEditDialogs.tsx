// Rename, delete and merge of a recording's speakers, opened from the speaker picker's
// rows: the dialogs with the checks the recording's speaker list asks for.
import { useState } from 'react';
import type { ExtractedName } from '../../lib/speakers/api/extracted-names';
import type { RenameScope } from '../../lib/speakers/api/rename-speaker';
import type { SpeakerSelection } from '../../lib/speakers/store/useSpeakerSelection';
import type { SpeakerStore } from '../../lib/speakers/store/useSpeakerStore';
import { speakerShownName, type TranscriptSpeaker } from '../../lib/speakers/transcript-speaker';
import type { UserSpeaker } from '../../lib/speakers/user-speaker';
import { DeleteSpeakerDialog } from './DeleteSpeakerDialog';
import { MergeSpeakersDialog } from './MergeSpeakersDialog';
import { RenameSpeakerDialog } from './RenameSpeakerDialog';

type Open = { kind: 'rename' | 'delete' | 'merge'; speaker: TranscriptSpeaker } | null;

const lower = (text: string | null | undefined) => (text ?? '').trim().toLowerCase();

/** Whether another speaker of the recording already goes by this name (or label). */
export function nameTaken(speakers: TranscriptSpeaker[], speakerId: string, name: string): boolean {
  const wanted = lower(name);
  return speakers.some(
    (speaker) =>
      speaker.speakerId !== speakerId &&
      (lower(speaker.name) === wanted || lower(speaker.label) === wanted),
  );
}

export function useSpeakerEditDialogs(
  store: SpeakerStore,
  {
    suggestions = [],
    globalSpeakers = [],
    selection,
  }: {
    suggestions?: ExtractedName[];
    globalSpeakers?: UserSpeaker[];
    /** The screen's chosen speaker, moved off a speaker that a delete or merge removes. */
    selection?: SpeakerSelection;
  } = {},
) {
  const [open, setOpen] = useState<Open>(null);
  const [busy, setBusy] = useState(false);
  const [renameError, setRenameError] = useState<string | null>(null);
  const close = () => {
    setOpen(null);
    setRenameError(null);
  };

  const rename = async (name: string, scope?: RenameScope) => {
    if (!open) return;
    if (!name.trim()) return setRenameError('Speaker name is required');
    if (nameTaken(store.speakers, open.speaker.speakerId, name))
      return setRenameError('Speaker already exists');
    setBusy(true);
    const ok = await store.renameSpeaker(open.speaker.speakerId, name, scope);
    setBusy(false);
    if (ok) close();
    else setRenameError('Failed to rename speaker');
  };

  const remove = async () => {
    if (!open) return;
    setBusy(true);
    const removed = open.speaker.speakerId;
    await store.deleteSpeaker(removed);
    setBusy(false);
    if (selection?.selectedSpeakerId === removed) selection.setSelectedSpeakerId(null);
    close();
  };

  const merge = async (targetId: string, sourceIds: string[]) => {
    setBusy(true);
    const ok = await store.mergeSpeakers(targetId, sourceIds);
    setBusy(false);
    if (ok && selection?.selectedSpeakerId && sourceIds.includes(selection.selectedSpeakerId))
      selection.setSelectedSpeakerId(targetId);
    close();
  };

  const speaker = open?.speaker;
  const usedElsewhere =
    (globalSpeakers.find((global) => global.speakerId === speaker?.speakerId)?.recordingIds
      .length ?? 0) > 1;

  const dialogs = (
    <>
      <RenameSpeakerDialog
        open={open?.kind === 'rename'}
        title="Rename speaker"
        confirmLabel="Save changes"
        initialName={speaker ? speakerShownName(speaker) : ''}
        error={renameError}
        saving={busy}
        suggestions={suggestions}
        speakerLabel={speaker?.label}
        showScopeOptions={usedElsewhere}
        onConfirm={(name, scope) => void rename(name, scope)}
        onCancel={close}
      />
      <DeleteSpeakerDialog
        open={open?.kind === 'delete'}
        speakerName={speaker ? speakerShownName(speaker) : 'speaker'}
        deleting={busy}
        onConfirm={() => void remove()}
        onCancel={close}
      />
      <MergeSpeakersDialog
        open={open?.kind === 'merge'}
        speakers={store.speakers}
        initialTargetId={speaker?.speakerId}
        merging={busy}
        onConfirm={(targetId, sourceIds) => void merge(targetId, sourceIds)}
        onCancel={close}
      />
    </>
  );

  return {
    openRename: (target: TranscriptSpeaker) => setOpen({ kind: 'rename', speaker: target }),
    openDelete: (target: TranscriptSpeaker) => setOpen({ kind: 'delete', speaker: target }),
    openMerge: (target: TranscriptSpeaker) => setOpen({ kind: 'merge', speaker: target }),
    dialogs,
  };
}
