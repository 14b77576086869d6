// A conversation opened over the dimmed page: it takes the focus and the typing while open,
// and Escape or a press on the dimmed page closes it. Centred over the page, or standing on
// its bottom edge where the page's floating input was.
import { useRef, type ReactNode } from 'react';
import { useDialogFocus } from './useDialogFocus';

const PLACEMENT = {
  center: 'items-center px-4',
  bottom: 'items-end px-2 pb-2',
} as const;

export function ChatDialogFrame({
  title,
  onClose,
  placement = 'center',
  children,
}: {
  /** The dialog's accessible name. */
  title: string;
  onClose: () => void;
  placement?: keyof typeof PLACEMENT;
  children: ReactNode;
}) {
  const card = useRef<HTMLDivElement>(null);
  useDialogFocus(card, onClose);
  return (
    <div
      className={`fixed inset-0 z-50 flex justify-center bg-black/30 ${PLACEMENT[placement]}`}
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onClose();
      }}
    >
      <div
        ref={card}
        role="dialog"
        aria-modal="true"
        aria-label={title}
        tabIndex={-1}
        className="flex w-full max-w-[768px] flex-col rounded-2xl bg-white p-4 shadow-[0_20px_60px_rgba(0,0,0,0.2)] outline-none"
        style={{ height: 'min(496px, calc(100vh - 16px))' }}
      >
        {children}
      </div>
    </div>
  );
}
