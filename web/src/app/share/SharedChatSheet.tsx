// The shared page's chat, opened over the dimmed page from the floating input.
import { X } from 'lucide-react';
import type { ReactNode } from 'react';
import { ChatDialogFrame } from '../../components/ChatDialogFrame';

export function SharedChatSheet({
  title,
  onClose,
  children,
}: {
  title: string;
  onClose: () => void;
  children: ReactNode;
}) {
  return (
    <ChatDialogFrame title={title} onClose={onClose} placement="bottom">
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
    </ChatDialogFrame>
  );
}
