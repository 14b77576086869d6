// Asked when a speaker change would leave the old speaker with segments elsewhere: change
// every segment of the old speaker, or only the ones selected.
import { useState } from 'react';
import { ChoiceList } from './ChoiceList';
import { SpeakerDialogFrame, dialogPrimaryButton } from './SpeakerDialogFrame';

export interface ReassignSpeakerDialogProps {
  open: boolean;
  oldSpeakerName?: string | null;
  newSpeakerName?: string | null;
  selectedCount: number;
  totalCount: number;
  loading: boolean;
  onReplaceAll: () => void;
  onReplaceSelected: () => void;
  onCancel: () => void;
}

export function ReassignSpeakerDialog(props: ReassignSpeakerDialogProps) {
  if (!props.open) return null;
  return <ReassignCard {...props} />;
}

function ReassignCard({
  oldSpeakerName,
  newSpeakerName,
  selectedCount,
  totalCount,
  loading,
  onReplaceAll,
  onReplaceSelected,
  onCancel,
}: ReassignSpeakerDialogProps) {
  const [choice, setChoice] = useState<'all' | 'selected'>('all');
  const oldName = oldSpeakerName || 'this speaker';
  const newName = newSpeakerName || 'new speaker';
  const choices = [
    {
      id: 'all' as const,
      title: `All segments of ${oldName} (${totalCount})`,
      text: 'Replace in every segment of this recording',
    },
    {
      id: 'selected' as const,
      title: `This segment only (${selectedCount})`,
      text: 'Only replace the segments you selected',
    },
  ];
  return (
    <SpeakerDialogFrame title="Reassign Speaker" onClose={onCancel} locked={loading}>
      <p className="mb-3 text-center text-[13px] text-[#3C3C43]">
        <strong>{oldName}</strong> → <strong>{newName}</strong>
      </p>
      <ChoiceList choices={choices} chosen={choice} onChoose={setChoice} />
      <button
        type="button"
        disabled={loading}
        onClick={choice === 'all' ? onReplaceAll : onReplaceSelected}
        className={`mt-5 ${dialogPrimaryButton}`}
      >
        {loading ? 'Updating...' : 'Update'}
      </button>
    </SpeakerDialogFrame>
  );
}
