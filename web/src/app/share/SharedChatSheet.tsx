// The shared page's chat, opened over the dimmed page from the floating input.
import { X } from 'lucide-react';
import { useRef, type ReactNode } from 'react';
import { useDialogFocus } from '../../components/useDialogFocus';

export function SharedChatSheet({
  title,
  onClose,
  children,
}: {
  title: string;
  onClose: () => void;
  children: ReactNode;
}) {
  const card = useRef<HTMLDivElement>(null);
  useDialogFocus(card, onClose);
  return (
    <div
      className="fixed inset-0 z-50 flex items-end justify-center bg-black/30 px-2 pb-2"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onClose();
      }}
    >
      <div
        ref={card}
        tabIndex={-1}
        role="dialog"
        aria-modal="true"
        aria-label={title}
        className="flex w-full max-w-[768px] outline-none flex-col rounded-2xl bg-white p-4 shadow-[0_20px_60px_rgba(0,0,0,0.2)]"
        style={{ height: 'min(496px, calc(100vh - 16px))' }}
      >
        <div className="mb-3 flex items-center justify-between gap-3">
          <h2 className="truncate text-[15px] font-semibold text-[#111111]">{title}</h2>
          <button
            type="button"
            aria-label="Close chat"
            onClick={onClose}
            className="inline-flex h-8 w-8 items-center justify-center rounded-full text-[#555555] hover:bg-[#F5F5F5]"
          >
            <X className="h-4 w-4" />
          </button>
        </div>
        <div className="min-h-0 flex-1">{children}</div>
      </div>
    </div>
  );
}
