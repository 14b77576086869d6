// The owner's share dialog: what is shared now, a link made only when asked for, how long
// it stays valid, copying it, and revoking it. Opening the dialog never changes anything on
// the service: the service names a link only when it creates or renews one, so a shared
// recording shows the link this session made, or its expiry and a way to renew it.
import { Check, ChevronUp, Loader2 } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import { Modal, dangerButton, primaryButton, secondaryButton } from '../../../components/Modal';
import { useDismiss } from '../../../components/useDismiss';
import { serviceErrorText } from '../../../lib/api/errors';
import { copyText } from '../../../lib/clipboard';
import { toastError, toastSuccess } from '../../../lib/toast';
import { useCreateShareLink, useKnownShareLink } from '../api/create-share-link';
import { useRevokeShareLink } from '../api/revoke-share-link';
import { useShareStatus } from '../api/share-status';
import {
  durationLabel,
  durationOfExpiry,
  SHARE_DURATIONS,
  type ShareDuration,
  type ShareStatus,
} from '../model/share-status';

export interface ShareDialogProps {
  recordingId: string;
  recordingTitle: string;
  isOpen: boolean;
  onClose: () => void;
  onShareRevoked?: () => void;
}

const COPIED_MS = 2000;
const errorText = (cause: unknown, fallback: string) => serviceErrorText(cause) ?? fallback;

function expiryText(status: ShareStatus): string {
  if (status.isExpired) return 'The link has expired.';
  if (!status.shareExpiresAt) return 'The link does not expire.';
  return `The link is valid until ${new Date(status.shareExpiresAt).toLocaleDateString('en-US', {
    month: 'short',
    day: 'numeric',
    year: 'numeric',
  })}.`;
}

export function ShareDialog(props: ShareDialogProps) {
  // Each opening starts afresh: no link, choice, error or confirmation is carried over.
  return props.isOpen ? <OpenShareDialog {...props} /> : null;
}

function DurationMenu({
  value,
  onChoose,
  disabled,
}: {
  value: ShareDuration;
  onChoose: (value: ShareDuration) => void;
  disabled: boolean;
}) {
  const [open, setOpen] = useState(false);
  const box = useRef<HTMLDivElement>(null);
  useDismiss(box, () => setOpen(false), open);
  return (
    <div ref={box} className="relative">
      <button
        type="button"
        aria-haspopup="menu"
        aria-expanded={open}
        aria-label={`Access duration: ${durationLabel(value)}`}
        disabled={disabled}
        onClick={() => setOpen((now) => !now)}
        className="inline-flex items-center gap-1 rounded-lg border border-[#E5E5E5] px-3 py-1.5 text-[13px] font-medium text-[#111111] hover:bg-[#F5F5F5] disabled:opacity-40"
      >
        {durationLabel(value)}
        <ChevronUp className="h-3.5 w-3.5" aria-hidden />
      </button>
      {open && (
        <div
          role="menu"
          className="absolute bottom-full right-0 z-10 mb-1 w-40 rounded-xl border border-[#E5E5E5] bg-white py-1 shadow-lg"
        >
          {SHARE_DURATIONS.map((duration) => (
            <button
              key={duration.value}
              type="button"
              role="menuitemradio"
              aria-checked={duration.value === value}
              onClick={() => {
                setOpen(false);
                onChoose(duration.value);
              }}
              className="flex w-full items-center justify-between px-3 py-1.5 text-left text-[13px] hover:bg-[#F5F5F5]"
            >
              {duration.label}
              {duration.value === value && <Check className="h-3.5 w-3.5" aria-hidden />}
            </button>
          ))}
        </div>
      )}
    </div>
  );
}

function OpenShareDialog({
  recordingId,
  recordingTitle,
  onClose,
  onShareRevoked,
}: ShareDialogProps) {
  const status = useShareStatus(recordingId);
  const create = useCreateShareLink(recordingId);
  const revoke = useRevokeShareLink(recordingId);
  const [chosen, setDuration] = useState<ShareDuration | null>(null);
  const [link, setLink] = useState<string | null>(null);
  const [createdStatus, setCreatedStatus] = useState<ShareStatus | null>(null);
  const [revoked, setRevoked] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [copied, setCopied] = useState(false);
  const [confirming, setConfirming] = useState(false);

  const statusError = status.error ? errorText(status.error, 'Failed to fetch share status') : null;
  useEffect(() => {
    if (statusError) toastError(statusError);
  }, [statusError]);

  const known = useKnownShareLink(recordingId);
  const current: ShareStatus | undefined = revoked ? undefined : (createdStatus ?? status.data);
  const live = Boolean(current?.isShared) && !current?.isExpired;
  // A link known from earlier is shown only while the service still shares it.
  const shownLink = revoked ? null : (link ?? current?.shareLink ?? (live ? known : null));
  const shared = Boolean(shownLink) || Boolean(current?.isShared);
  // Until the user picks one, the menu shows how long the existing link lasts.
  const duration = chosen ?? (live ? durationOfExpiry(current?.shareExpiresAt ?? null) : 'never');

  const makeLink = async (expiresIn: ShareDuration) => {
    setError(null);
    try {
      const created = await create.mutateAsync(expiresIn);
      if (!created.success || !created.shareLink) throw new Error('no link');
      setRevoked(false);
      setLink(created.shareLink);
      setCreatedStatus({
        isShared: true,
        shareExpiresAt: created.expiresAt,
        isExpired: false,
        shareLink: created.shareLink,
      });
    } catch (cause) {
      const message = errorText(cause, 'Failed to generate share link');
      setError(message);
      toastError(message);
    }
  };

  const chooseDuration = (value: ShareDuration) => {
    setDuration(value);
    // Only a link that exists is renewed; choosing never publishes one.
    if (shared) void makeLink(value);
  };

  const copy = async () => {
    if (!shownLink) return;
    try {
      await copyText(shownLink);
      setCopied(true);
      setTimeout(() => setCopied(false), COPIED_MS);
      toastSuccess('Link copied to clipboard');
    } catch {
      toastError('Failed to copy link to clipboard');
    }
  };

  const stopSharing = async () => {
    setError(null);
    try {
      await revoke.mutateAsync();
      setRevoked(true);
      setLink(null);
      setCreatedStatus(null);
      setConfirming(false);
      toastSuccess('Share link revoked');
      onShareRevoked?.();
      onClose();
    } catch (cause) {
      const message = errorText(cause, 'Failed to revoke share link');
      setError(message);
      toastError(message);
    }
  };

  let linkArea;
  if (status.isLoading || create.isPending) {
    linkArea = (
      <div role="status" className="flex items-center gap-2 text-[13px] text-[#777777]">
        <Loader2 className="h-4 w-4 animate-spin" aria-hidden />
        Generating link...
      </div>
    );
  } else if (shownLink) {
    linkArea = (
      <div className="flex flex-col gap-2">
        <div className="flex items-center gap-2">
          <input
            readOnly
            aria-label="Share link"
            value={shownLink}
            onFocus={(event) => event.target.select()}
            className="min-w-0 flex-1 rounded-lg border border-[#E5E5E5] bg-[#FAFAFA] px-3 py-2 text-[13px] text-[#333333]"
          />
          <button type="button" className={primaryButton} onClick={() => void copy()}>
            {copied ? 'Copied!' : 'Copy Link'}
          </button>
        </div>
        {current && <p className="text-[13px] text-[#555555]">{expiryText(current)}</p>}
      </div>
    );
  } else {
    linkArea = (
      <div className="flex flex-col gap-2">
        {current?.isShared && <p className="text-[13px] text-[#555555]">{expiryText(current)}</p>}
        {live && (
          <p className="text-[13px] text-[#555555]">
            Renewing the link shows it here; it then lasts for the access duration below.
          </p>
        )}
        {!current?.isShared && !statusError && (
          <p className="text-[13px] text-[#555555]">This recording is not shared.</p>
        )}
        <button
          type="button"
          className={`${primaryButton} self-start`}
          onClick={() => void makeLink(duration)}
        >
          {live ? 'Renew link' : 'Create link'}
        </button>
      </div>
    );
  }
  const shownError = error ?? statusError;

  return (
    <Modal title="Share" onClose={onClose} locked={revoke.isPending}>
      <p className="mt-1 truncate text-[13px] text-[#777777]">
        {recordingTitle || 'Untitled Recording'}
      </p>
      <div className="mt-4 flex flex-col gap-2">
        {linkArea}
        {shownError && (
          <p role="alert" className="text-[13px] text-red-600">
            {shownError}
          </p>
        )}
      </div>
      <hr className="my-4 border-[#EEEEEE]" />
      <div className="flex items-center justify-between gap-3">
        <div>
          <p className="text-[13px] font-medium text-[#111111]">Access duration</p>
          <p className="text-[12px] text-[#777777]">Anyone can view this link</p>
        </div>
        <DurationMenu value={duration} onChoose={chooseDuration} disabled={create.isPending} />
      </div>
      {shared && (
        <div className="mt-4 border-t border-[#EEEEEE] pt-4">
          {confirming ? (
            <div className="flex flex-col gap-3">
              <p className="text-[13px] text-[#333333]">
                Are you sure you want to revoke this share link? Anyone with the link will no longer
                be able to access this conversation.
              </p>
              <div className="flex justify-end gap-2">
                <button
                  type="button"
                  className={secondaryButton}
                  disabled={revoke.isPending}
                  onClick={() => setConfirming(false)}
                >
                  Cancel
                </button>
                <button
                  type="button"
                  className={dangerButton}
                  disabled={revoke.isPending}
                  onClick={() => void stopSharing()}
                >
                  {revoke.isPending ? 'Revoking...' : 'Confirm'}
                </button>
              </div>
            </div>
          ) : (
            <button
              type="button"
              className="text-[13px] font-medium text-red-600 hover:text-red-700"
              onClick={() => setConfirming(true)}
            >
              Stop Sharing
            </button>
          )}
        </div>
      )}
    </Modal>
  );
}
