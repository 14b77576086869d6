// Asks before a speaker is deleted; the deletion cannot be taken back.
import { TriangleAlert } from 'lucide-react';
import { SpeakerDialogFrame } from './SpeakerDialogFrame';

export function DeleteSpeakerDialog({
  open,
  speakerName,
  deleting,
  onConfirm,
  onCancel,
}: {
  open: boolean;
  speakerName: string;
  deleting: boolean;
  onConfirm: () => void;
  onCancel: () => void;
}) {
  if (!open) return null;
  return (
    <SpeakerDialogFrame title="Delete Speaker" onClose={onCancel} locked={deleting}>
      <div className="rounded-xl bg-white p-4 text-[14px] text-[#3C3C43]">
        <p className="mb-2 flex items-center gap-2 font-medium text-[#EB4442]">
          <TriangleAlert className="h-4 w-4" aria-hidden="true" />
          This can&apos;t be undone
        </p>
        <p>
          Are you sure you want to delete <strong className="text-[#111111]">{speakerName}</strong>?
          This will remove the speaker from the transcript.
        </p>
      </div>
      <button
        type="button"
        disabled={deleting}
        onClick={onConfirm}
        className="mt-5 w-full rounded-xl bg-[#EB4442] px-4 py-2.5 text-[14px] font-medium text-white hover:bg-[#D63A38] disabled:opacity-50"
      >
        {deleting ? 'Deleting...' : 'Delete Speaker'}
      </button>
      <button
        type="button"
        onClick={onCancel}
        disabled={deleting}
        className="mt-2 w-full rounded-xl px-4 py-2 text-[14px] text-[#3C3C43] hover:bg-[#E5E5EA]"
      >
        Cancel
      </button>
    </SpeakerDialogFrame>
  );
}
