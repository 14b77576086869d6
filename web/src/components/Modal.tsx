// A centred card over a dimmed backdrop; Escape and a press on the backdrop close it
// unless `locked` (while its work runs).
import { useEffect, type ReactNode } from 'react';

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
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Escape' && !locked) onClose();
    };
    document.addEventListener('keydown', onKey);
    return () => document.removeEventListener('keydown', onKey);
  }, [locked, onClose]);
  return (
    <div
      className="fixed inset-0 z-[60] flex items-center justify-center bg-black/30"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget && !locked) onClose();
      }}
    >
      <div
        role="dialog"
        aria-modal="true"
        aria-label={title}
        className={`${widthClass} rounded-2xl bg-white p-6 shadow-[0_20px_60px_rgba(0,0,0,0.2)]`}
      >
        <h2 className="text-[17px] font-semibold text-[#111111]">{title}</h2>
        {children}
      </div>
    </div>
  );
}

export const primaryButton =
  'rounded-lg bg-[#111111] px-4 py-2 text-[13px] font-medium text-white hover:bg-[#2A2A2A] disabled:cursor-not-allowed disabled:opacity-40';
export const dangerButton =
  'rounded-lg bg-[#DC2626] px-4 py-2 text-[13px] font-medium text-white hover:bg-[#B91C1C] disabled:cursor-not-allowed disabled:opacity-40';
export const secondaryButton =
  'rounded-lg border border-[#E5E5E5] px-4 py-2 text-[13px] font-medium text-[#111111] hover:bg-[#F5F5F5] disabled:opacity-40';
