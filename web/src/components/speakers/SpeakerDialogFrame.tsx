// The card the speaker dialogs share: a grey card over a dimmed page, a round close button
// at the top left and the title in the middle. Escape closes it unless `locked`; it takes
// the focus while open and stays where it opened as its list loads or is searched.
import { X } from 'lucide-react';
import { useId, useRef, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import { DIALOG_PLACEMENT } from '../Modal';
import { useDialogFocus } from '../useDialogFocus';

export function SpeakerDialogFrame({
  title,
  onClose,
  locked = false,
  leading,
  trailing,
  children,
  width = 'w-[400px]',
}: {
  title: string;
  onClose: () => void;
  locked?: boolean;
  /** Replaces the close button at the top left (a back arrow on a second step). */
  leading?: ReactNode;
  trailing?: ReactNode;
  children: ReactNode;
  width?: string;
}) {
  const titleId = useId();
  const card = useRef<HTMLDivElement>(null);
  useDialogFocus(card, locked ? null : onClose);
  return createPortal(
    <div
      className={`fixed inset-0 z-[70] flex justify-center bg-black/40 px-4 ${DIALOG_PLACEMENT}`}
      onMouseDown={(event) => {
        if (event.target === event.currentTarget && !locked) onClose();
      }}
    >
      <div
        ref={card}
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
        tabIndex={-1}
        className={`${width} max-w-full rounded-[20px] outline-none bg-[#F2F2F7] p-5 shadow-[0_20px_60px_rgba(0,0,0,0.25)]`}
      >
        <div className="mb-4 grid grid-cols-[32px_1fr_32px] items-center">
          {leading ?? (
            <button
              type="button"
              aria-label="Close"
              onClick={onClose}
              className="flex h-8 w-8 items-center justify-center rounded-full bg-white text-[#3C3C43] hover:bg-[#E5E5EA]"
            >
              <X className="h-4 w-4" />
            </button>
          )}
          <h2 id={titleId} className="text-center text-[16px] font-semibold text-[#111111]">
            {title}
          </h2>
          <div>{trailing}</div>
        </div>
        {children}
      </div>
    </div>,
    document.body,
  );
}

export const dialogPrimaryButton =
  'w-full rounded-xl bg-[#111111] px-4 py-2.5 text-[14px] font-medium text-white hover:bg-[#2A2A2A] disabled:cursor-not-allowed disabled:opacity-40';
