// Asks before an invite link adds the user to an organisation: its owners and admins would
// see the user's recordings.
import { useRef } from 'react';
import { useDialogFocus } from '../../../components/useDialogFocus';

export function JoinOrganizationDialog({
  organizationName,
  onJoin,
  onDecline,
}: {
  organizationName: string;
  onJoin: () => void;
  onDecline: () => void;
}) {
  const title = `Join ${organizationName}?`;
  const card = useRef<HTMLDivElement>(null);
  useDialogFocus(card, onDecline);
  return (
    <div className="fixed inset-0 z-[80] flex items-center justify-center bg-black/30">
      <div
        ref={card}
        role="alertdialog"
        aria-modal="true"
        aria-label={title}
        tabIndex={-1}
        className="w-[400px] rounded-2xl bg-white p-6 shadow-[0_20px_60px_rgba(0,0,0,0.2)] outline-none"
      >
        <h2 className="text-[17px] font-semibold text-[#111111]">{title}</h2>
        <p className="mt-2 text-[13px] leading-relaxed text-[#555555]">
          You were invited to join {organizationName}. Its owners and admins will be able to see
          your recordings.
        </p>
        <div className="mt-6 flex justify-end gap-2">
          <button
            type="button"
            onClick={onDecline}
            className="rounded-lg border border-[#E5E5E5] px-4 py-2 text-[13px] font-medium text-[#111111] hover:bg-[#F5F5F5]"
          >
            Not now
          </button>
          <button
            type="button"
            autoFocus
            onClick={onJoin}
            className="rounded-lg bg-[#111111] px-4 py-2 text-[13px] font-medium text-white hover:bg-[#2A2A2A]"
          >
            Join
          </button>
        </div>
      </div>
    </div>
  );
}
