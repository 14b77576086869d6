// The speakers a summary refers to, managed from a click on a name in its text: the
// speaker picker over the recording's speaker store, with rename, delete and merge.
import { useState } from 'react';
import { useSpeakerEditDialogs } from '../../../components/speakers/SpeakerEditDialogs';
import { SpeakerPicker } from '../../../components/speakers/SpeakerPicker';
import type { TranscriptSegment } from '../../../lib/recordings/model/types';
import { useSpeakerStore } from '../../../lib/speakers/store/useSpeakerStore';

const sameName = (a: string | null | undefined, b: string) =>
  (a ?? '').trim().toLowerCase() === b.toLowerCase();

export function useSummarySpeakers(recordingId: string | undefined, segments: TranscriptSegment[]) {
  const store = useSpeakerStore(recordingId, segments);
  const edits = useSpeakerEditDialogs(store);
  const [open, setOpen] = useState(false);

  const openPicker = () => {
    // The store asks the service once; later clicks show what it already holds.
    void store.loadSpeakers();
    setOpen(true);
  };

  const addByName = async (name: string) => {
    const trimmed = name.trim();
    const exists = store.speakers.some((speaker) => sameName(speaker.name, trimmed));
    if (!exists) await store.createSpeaker(trimmed);
    setOpen(false);
  };

  const dialogs = (
    <>
      <SpeakerPicker
        open={open}
        title="Speakers"
        description="Manage speakers referenced in this summary"
        speakers={store.speakers}
        loading={store.loading}
        error={store.error}
        onDirectAssign={() => setOpen(false)}
        onCreateAndAssign={(name) => void addByName(name)}
        onClose={() => setOpen(false)}
        onRename={edits.openRename}
        onDelete={edits.openDelete}
        onMerge={edits.openMerge}
      />
      {edits.dialogs}
    </>
  );

  return { onSpeaker: recordingId ? openPicker : undefined, dialogs };
}
