// A card over a dimmed backdrop; Escape and a press on the backdrop close it unless
// `locked` (while its work runs). It takes the focus while open and stays where it opened
// as its content changes.
import { useRef, type ReactNode } from 'react';
import { useDialogFocus } from './useDialogFocus';

export function Modal({
  title,
  onClose,
  locked = false,
  widthClass = 'w-[420px]',
  children,
}: {
  title: string;
  onClose: () => void;
  locked?: boolean;
  /** Tailwind width of the card. */
  widthClass?: string;
  children: ReactNode;
}) {
  const card = useRef<HTMLDivElement>(null);
  useDialogFocus(card, locked ? null : onClose);
  return (
    <div
      className={`fixed inset-0 z-[60] flex justify-center bg-black/30 ${DIALOG_PLACEMENT}`}
      onMouseDown={(event) => {
        if (event.target === event.currentTarget && !locked) onClose();
      }}
    >
      <div
        ref={card}
        role="dialog"
        aria-modal="true"
        aria-label={title}
        tabIndex={-1}
        className={`${widthClass} rounded-2xl outline-none bg-white p-6 shadow-[0_20px_60px_rgba(0,0,0,0.2)]`}
      >
        <h2 className="text-[17px] font-semibold text-[#111111]">{title}</h2>
        {children}
      </div>
    </div>
  );
}

/**
 * Where a dialog's card starts: a fixed distance from the window's top, not centred, so that
 * a card whose content grows or shrinks (a list that loads, an error line) does not move
 * what the pointer is on.
 */
export const DIALOG_PLACEMENT = 'items-start overflow-y-auto pb-4 pt-[max(16px,min(14vh,140px))]';

export const primaryButton =
  'rounded-lg bg-[#111111] px-4 py-2 text-[13px] font-medium text-white hover:bg-[#2A2A2A] disabled:cursor-not-allowed disabled:opacity-40';
export const dangerButton =
  'rounded-lg bg-[#DC2626] px-4 py-2 text-[13px] font-medium text-white hover:bg-[#B91C1C] disabled:cursor-not-allowed disabled:opacity-40';
export const secondaryButton =
  'rounded-lg border border-[#E5E5E5] px-4 py-2 text-[13px] font-medium text-[#111111] hover:bg-[#F5F5F5] disabled:opacity-40';
