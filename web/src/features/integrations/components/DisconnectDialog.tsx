import { Loader2 } from 'lucide-react';
import { useRef } from 'react';
import { useDialogFocus } from '../../../components/useDialogFocus';

interface DisconnectDialogProps {
  name: string;
  busy: boolean;
  onCancel: () => void;
  onConfirm: () => void;
}

export function DisconnectDialog({ name, busy, onCancel, onConfirm }: DisconnectDialogProps) {
  const card = useRef<HTMLDivElement>(null);
  useDialogFocus(card, busy ? null : onCancel);
  return (
    <div className="fixed inset-0 z-50 flex items-center justify-center">
      <div aria-hidden onClick={onCancel} className="absolute inset-0 bg-black/30" />
      <div
        ref={card}
        role="alertdialog"
        aria-modal="true"
        aria-label={`Disconnect ${name}`}
        tabIndex={-1}
        className="relative w-[400px] rounded-2xl outline-none bg-white p-6 shadow-2xl"
      >
        <h2 className="text-[17px] font-semibold text-[#111111]">Disconnect {name}</h2>
        <p className="mt-1 text-[13px] text-[#777777]">This will remove the connection</p>
        <p className="mt-4 text-[14px] text-[#333333]">
          Are you sure you want to disconnect <strong>{name}</strong>? You can reconnect at any
          time.
        </p>
        <div className="mt-6 flex justify-end gap-2">
          <button
            type="button"
            onClick={onCancel}
            className="h-9 rounded-full bg-[#EDEDED] px-4 text-[13px] font-medium"
          >
            Cancel
          </button>
          <button
            type="button"
            disabled={busy}
            onClick={onConfirm}
            className="flex h-9 items-center gap-2 rounded-full bg-[#D92D20] px-4 text-[13px] font-medium text-white disabled:opacity-60"
          >
            {busy && <Loader2 aria-hidden className="h-4 w-4 animate-spin" />}
            Disconnect
          </button>
        </div>
      </div>
    </div>
  );
}
