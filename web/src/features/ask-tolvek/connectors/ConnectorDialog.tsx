// The frame of the connector dialogs: a dimmed page that closes them, a fade of 150 ms.
import { Copy, X } from 'lucide-react';
import { useEffect, useRef, useState, type ReactNode } from 'react';
import { copyText } from '../../../lib/clipboard';
import { toastError, toastSuccess } from '../../../lib/toast';
import { useDialogFocus } from '../../../components/useDialogFocus';

export const FADE_MS = 150;

export function ConnectorDialog({
  open,
  title,
  description,
  onClose,
  locked = false,
  children,
  footer,
}: {
  open: boolean;
  title: string;
  description?: string;
  onClose: () => void;
  locked?: boolean;
  children: ReactNode;
  footer?: ReactNode;
}) {
  const [shown, setShown] = useState(false);
  const [closing, setClosing] = useState(false);
  const latestClose = useRef(onClose);
  useEffect(() => {
    latestClose.current = onClose;
  });
  useEffect(() => {
    if (!open) return;
    const frame = requestAnimationFrame(() => setShown(true));
    return () => cancelAnimationFrame(frame);
  }, [open]);
  useEffect(() => {
    if (!closing) return;
    const timer = setTimeout(() => {
      setClosing(false);
      setShown(false);
      latestClose.current();
    }, FADE_MS);
    return () => clearTimeout(timer);
  }, [closing]);

  const card = useRef<HTMLDivElement>(null);
  useDialogFocus(card, locked ? null : () => setClosing(true), open);

  if (!open) return null;
  const close = () => {
    if (!locked) setClosing(true);
  };
  const visible = shown && !closing;
  return (
    <div
      className={`fixed inset-0 z-50 flex items-center justify-center transition-opacity duration-150 ${visible ? 'opacity-100' : 'opacity-0'}`}
    >
      <div className="absolute inset-0 bg-black/40" onClick={close} data-testid="dialog-backdrop" />
      <div
        ref={card}
        tabIndex={-1}
        role="dialog"
        aria-modal="true"
        aria-label={title}
        className="relative w-[440px] max-w-[92vw] outline-none rounded-2xl bg-white p-5 shadow-xl"
      >
        <button
          type="button"
          aria-label="Close"
          onClick={close}
          disabled={locked}
          className="absolute right-3 top-3 rounded p-1 text-neutral-500 hover:bg-neutral-100 disabled:opacity-40"
        >
          <X className="h-4 w-4" />
        </button>
        <h2 className="pr-8 text-lg font-semibold">{title}</h2>
        {description && <p className="mt-1 text-sm text-neutral-500">{description}</p>}
        <div className="mt-4 space-y-3">{children}</div>
        {footer && <div className="mt-5 flex justify-end gap-2">{footer}</div>}
      </div>
    </div>
  );
}

export function CopyRow({
  label,
  value,
  toastLabel,
}: {
  label: string;
  value: string;
  toastLabel: string;
}) {
  return (
    <div>
      <div className="mb-1 text-xs font-medium text-neutral-500">{label}</div>
      <div className="flex items-center gap-2 rounded-lg border border-neutral-200 bg-neutral-50 px-3 py-2">
        <code className="min-w-0 flex-1 truncate text-[13px]">{value}</code>
        <CopyButton value={value} label={toastLabel} />
      </div>
    </div>
  );
}

function CopyButton({ value, label }: { value: string; label: string }) {
  return (
    <button
      type="button"
      aria-label={`Copy ${label}`}
      className="rounded p-1 text-neutral-500 hover:bg-neutral-200"
      onClick={() => {
        copyText(value).then(
          () => toastSuccess(`${label} copied to clipboard`),
          (cause: unknown) => {
            console.error(`Failed to copy ${label}`, cause);
            toastError(`Failed to copy ${label.toLowerCase()}`);
          },
        );
      }}
    >
      <Copy className="h-4 w-4" />
    </button>
  );
}
