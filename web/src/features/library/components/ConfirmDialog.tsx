// "Are you sure?" with Cancel and a red confirm button.
import { dangerButton, Modal, secondaryButton } from './Modal';

/** What deleting a recording does: the service keeps it in the Trash for 30 days. */
export const DELETE_RECORDING_TEXT =
  'This will move the recording and its summary to the Trash, where it is kept for 30 days before it is deleted for good.';

export function ConfirmDialog({
  title,
  text,
  confirmLabel = 'Delete',
  onConfirm,
  onCancel,
}: {
  title: string;
  text: string;
  confirmLabel?: string;
  onConfirm: () => void;
  onCancel: () => void;
}) {
  return (
    <Modal title={title} onClose={onCancel}>
      <p className="mt-2 text-[14px] leading-relaxed text-[#555555]">{text}</p>
      <div className="mt-6 flex justify-end gap-2">
        <button type="button" className={secondaryButton} onClick={onCancel}>
          Cancel
        </button>
        <button type="button" className={dangerButton} onClick={onConfirm}>
          {confirmLabel}
        </button>
      </div>
    </Modal>
  );
}
