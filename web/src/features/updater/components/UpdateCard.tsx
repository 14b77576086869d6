import { CheckCircle2, Info, Loader2, X } from 'lucide-react';
import { useRef, useState } from 'react';
import { usePresence } from '../../../components/usePresence';
import { useToastClearance } from '../../../components/toast-clearance';
import { config } from '../../../lib/config';
import { DOWNLOAD_FAILED_TEXT, useUpdateCard } from '../hooks/useUpdateCard';
import { UPDATES_UNAVAILABLE } from '../model/update';

const EXIT_MS = 250;

/** The in-app update notice: bottom right, beside the support launcher. */
export function UpdateCard() {
  const live = useUpdateCard();
  const { rendered, shown } = usePresence(live.visible, EXIT_MS);
  // While it fades out the card keeps the look it was shown with: the state it leaves for
  // ("idle") has none, and drew an empty update card over the fading answer.
  const [lastShown, setLastShown] = useState({ state: live.state, manual: live.manual });
  if (live.visible && (lastShown.state !== live.state || lastShown.manual !== live.manual))
    setLastShown({ state: live.state, manual: live.manual });
  const card = live.visible ? live : { ...live, ...lastShown };
  // The toasts share this corner: they stand above the card while it shows.
  const element = useRef<HTMLDivElement>(null);
  useToastClearance(element, rendered ? `${card.state}:${String(card.manual)}` : null);
  if (!rendered) return null;

  const position = `fixed bottom-5 right-[72px] z-50 transition-all duration-250 ease-out ${
    shown ? 'translate-y-0 opacity-100' : 'translate-y-2 opacity-0'
  }`;

  if (
    (card.state === 'checking' && card.manual) ||
    card.state === 'up-to-date' ||
    card.state === 'unavailable'
  ) {
    return (
      <div
        ref={element}
        role="status"
        className={`${position} flex items-center gap-2 rounded-full bg-[#1a1a1a] px-4 py-2 text-sm text-white shadow-lg`}
      >
        {card.state === 'checking' ? (
          <>
            <Loader2 aria-hidden className="h-4 w-4 animate-spin" />
            Checking for updates...
          </>
        ) : card.state === 'unavailable' ? (
          <>
            <Info aria-hidden className="h-4 w-4 text-white/70" />
            {UPDATES_UNAVAILABLE}
          </>
        ) : (
          <>
            <CheckCircle2 aria-hidden className="h-4 w-4 text-[#34c759]" />
            You&apos;re up to date!
          </>
        )}
      </div>
    );
  }

  const dismissible = card.state === 'available' || card.state === 'error';
  const downloading = card.state === 'downloading';
  return (
    <div
      ref={element}
      role="dialog"
      aria-label="Update"
      className={`${position} w-[280px] rounded-2xl bg-[#1a1a1a] p-5 text-white shadow-2xl`}
    >
      {dismissible && (
        <button
          type="button"
          aria-label="Dismiss"
          onClick={card.dismiss}
          className="absolute right-3 top-3 rounded-full p-1 text-white/60 hover:text-white"
        >
          <X aria-hidden className="h-4 w-4" />
        </button>
      )}
      <img src="/favicon.webp" alt="" className={downloading ? 'h-12 w-12' : 'h-[72px] w-[72px]'} />
      <p className="mt-3 text-xs text-white/60">
        Version {card.update?.version ?? config.appVersion}
      </p>

      {card.state === 'available' && (
        <>
          <h2 className="mt-1 text-base font-semibold">Update Tolvek</h2>
          <p className="mt-1 text-sm text-white/70">
            Install the latest version for the best experiences.
          </p>
          <button
            type="button"
            onClick={() => void card.install()}
            className="mt-4 w-full rounded-full bg-white py-2 text-sm font-medium text-black"
          >
            Update Now
          </button>
        </>
      )}

      {downloading && (
        <>
          <h2 className="mt-1 flex items-center gap-2 text-base font-semibold">
            Downloading Update <Loader2 aria-hidden className="h-4 w-4 animate-spin" />
          </h2>
          <p className="mt-1 text-sm text-white/70">{card.progress.percent}% Completion</p>
          <div className="mt-3 h-[5px] w-full overflow-hidden rounded-full bg-white/15">
            <div
              className="h-full rounded-full bg-white transition-[width]"
              style={{ width: `${card.progress.percent}%` }}
            />
          </div>
        </>
      )}

      {card.state === 'ready' && (
        <>
          <h2 className="mt-1 text-base font-semibold">Update Ready</h2>
          <p className="mt-1 text-sm text-white/70">
            {card.waitingForRecording
              ? 'Tolvek will restart to apply the update when your recording ends.'
              : 'Restarting to apply the update...'}
          </p>
          <div className="mt-3 h-[5px] w-full overflow-hidden rounded-full bg-white/15">
            <div className="h-full rounded-full bg-white" style={{ width: `${card.countdown}%` }} />
          </div>
        </>
      )}

      {card.state === 'error' && (
        <>
          <h2 className="mt-1 text-base font-semibold text-[#ff453a]">Update Failed</h2>
          <p className="mt-1 text-sm text-white/70">{card.error ?? DOWNLOAD_FAILED_TEXT}</p>
          <button
            type="button"
            onClick={card.retry}
            className="mt-4 w-full rounded-full bg-white py-2 text-sm font-medium text-black"
          >
            Try Again
          </button>
        </>
      )}
    </div>
  );
}
