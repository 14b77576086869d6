// The review's frame: a column beside the list on wide layouts, a dialog over it on
// narrow ones; both with a "Review" heading and a Close button. The dialog takes the focus
// while open and closes on Escape.
import { X } from 'lucide-react';
import { useRef, type ReactNode } from 'react';
import { useDialogFocus } from '../../../../components/useDialogFocus';

export type ReviewVariant = 'modal' | 'side';

export function ReviewFrame({
  variant,
  onClose,
  children,
}: {
  variant: ReviewVariant;
  onClose: () => void;
  children: ReactNode;
}) {
  const heading = (
    <div className="flex items-center justify-between">
      <h2 className="text-[15px] font-semibold text-[#111111]">Review</h2>
      <button
        type="button"
        aria-label="Close"
        onClick={onClose}
        className="flex h-8 w-8 items-center justify-center rounded-lg text-[#555555] hover:bg-[#F2F2F2]"
      >
        <X aria-hidden className="h-4 w-4" />
      </button>
    </div>
  );
  const body = (
    <>
      <div className="px-5 pb-3 pt-4">{heading}</div>
      <div className="min-h-0 flex-1 overflow-y-auto px-5 pb-6">{children}</div>
    </>
  );

  if (variant === 'side') {
    return (
      <div className="flex h-full flex-col" data-review-variant="side">
        {body}
      </div>
    );
  }
  return <ReviewDialog onClose={onClose}>{body}</ReviewDialog>;
}

function ReviewDialog({ onClose, children }: { onClose: () => void; children: ReactNode }) {
  const card = useRef<HTMLDivElement>(null);
  useDialogFocus(card, onClose);
  return (
    <div
      className="fixed inset-0 z-40 flex items-end justify-center sm:items-center"
      data-review-variant="modal"
    >
      <div
        aria-hidden
        onClick={onClose}
        className="absolute inset-0 bg-black/30 backdrop-blur-sm"
      />
      <div
        ref={card}
        role="dialog"
        aria-modal="true"
        aria-label="Review"
        tabIndex={-1}
        className="relative flex max-h-[85vh] w-full flex-col rounded-t-3xl outline-none bg-white shadow-2xl sm:w-[480px] sm:rounded-3xl"
      >
        {children}
      </div>
    </div>
  );
}
