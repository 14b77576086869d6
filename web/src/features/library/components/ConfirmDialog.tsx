// "Are you sure?" with Cancel and a red confirm button.
import { dangerButton, Modal, secondaryButton } from './Modal';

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
