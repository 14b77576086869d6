// A modal card over a dimmed window. A click beside the card or Escape closes it unless
// `dismissible` is false (a request runs, or what it shows must not be lost by a slip).
import { X } from 'lucide-react';
import { useId, useRef, type ReactNode } from 'react';
import { DIALOG_PLACEMENT } from '../Modal';
import { useDialogFocus } from '../useDialogFocus';

export interface DialogProps {
  open: boolean;
  onClose: () => void;
  title: string;
  description?: ReactNode;
  dismissible?: boolean;
  children?: ReactNode;
  className?: string;
  /** False for dialogs that close only through their own buttons. */
  closeButton?: boolean;
}

export function Dialog({
  open,
  onClose,
  title,
  description,
  dismissible = true,
  closeButton = true,
  children,
  className = '',
}: DialogProps) {
  if (!open) return null;
  return (
    <DialogCard
      onClose={onClose}
      title={title}
      description={description}
      dismissible={dismissible}
      closeButton={closeButton}
      className={className}
    >
      {children}
    </DialogCard>
  );
}

function DialogCard({
  onClose,
  title,
  description,
  dismissible,
  closeButton,
  children,
  className,
}: Omit<DialogProps, 'open'> & { dismissible: boolean; closeButton: boolean }) {
  const titleId = useId();
  const card = useRef<HTMLDivElement>(null);
  useDialogFocus(card, dismissible ? onClose : null);
  return (
    <div
      className={`fixed inset-0 z-50 flex justify-center bg-black/40 px-4 ${DIALOG_PLACEMENT}`}
      onMouseDown={(event) => {
        if (event.target === event.currentTarget && dismissible) onClose();
      }}
    >
      <div
        ref={card}
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
        tabIndex={-1}
        className={`max-h-[80vh] w-full max-w-md overflow-y-auto rounded-2xl bg-white p-6 shadow-xl outline-none ${className}`}
      >
        <div className="flex items-start justify-between gap-4">
          <h2 id={titleId} className="text-lg font-semibold text-gray-900">
            {title}
          </h2>
          {closeButton && (
            <button
              type="button"
              aria-label="Close"
              disabled={!dismissible}
              onClick={onClose}
              className="rounded p-1 text-gray-500 hover:bg-gray-100 disabled:opacity-50"
            >
              <X className="h-4 w-4" />
            </button>
          )}
        </div>
        {description && <div className="mt-1 text-sm text-gray-500">{description}</div>}
        <div className="mt-4">{children}</div>
      </div>
    </div>
  );
}

export function Spinner({ className = 'h-4 w-4' }: { className?: string }) {
  return (
    <span
      role="status"
      aria-label="Loading"
      className={`inline-block animate-spin rounded-full border-2 border-current border-t-transparent ${className}`}
    />
  );
}

/** A dialog that asks before something that cannot be undone. */
export function ConfirmDialog({
  open,
  onClose,
  title,
  children,
  confirmLabel,
  pending,
  onConfirm,
}: {
  open: boolean;
  onClose: () => void;
  title: string;
  children: ReactNode;
  confirmLabel: string;
  pending: boolean;
  onConfirm: () => void;
}) {
  return (
    <Dialog open={open} onClose={onClose} title={title} description="This action cannot be undone">
      <div className="text-sm text-gray-700">{children}</div>
      <div className="mt-5 flex justify-end gap-2">
        <button
          type="button"
          onClick={onClose}
          className="rounded-lg px-4 py-2 text-sm text-gray-700 hover:bg-gray-100"
        >
          Cancel
        </button>
        <button
          type="button"
          disabled={pending}
          onClick={onConfirm}
          className="flex items-center gap-2 rounded-lg bg-red-600 px-4 py-2 text-sm font-medium text-white disabled:opacity-50"
        >
          {pending && <Spinner />}
          {confirmLabel}
        </button>
      </div>
    </Dialog>
  );
}
