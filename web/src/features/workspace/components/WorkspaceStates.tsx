// What the workspace shows instead of a recording: nothing chosen, loading, a load error;
// and the notes it shows above one: a failed refresh, automatic summaries switched off.
import { AlertCircle, Sparkles } from 'lucide-react';
import { Link } from 'react-router';
import { primaryButton, secondaryButton } from '../../../components/Modal';

function CenteredCard({ children }: { children: React.ReactNode }) {
  return (
    <div className="flex h-full min-h-[360px] items-center justify-center px-8">
      <div className="flex max-w-[420px] flex-col items-center text-center">{children}</div>
    </div>
  );
}

export function NoRecordingSelected() {
  return (
    <CenteredCard>
      <h1 className="text-[18px] font-semibold text-[#111111]">No recording selected</h1>
      <p className="mt-2 text-[14px] text-[#6B6B6B]">
        Please go back and choose a recording from your library.
      </p>
      <Link to="/app" className={`mt-5 ${primaryButton}`}>
        Back to recordings
      </Link>
    </CenteredCard>
  );
}

export function WorkspaceSkeleton() {
  const bar = 'animate-pulse rounded-md bg-[#EFEFEF]';
  return (
    <div aria-busy="true" aria-label="Loading recording" className="px-10 pt-8">
      <div className={`h-8 w-2/3 ${bar}`} />
      <div className={`mt-3 h-4 w-1/3 ${bar}`} />
      <div className="mt-6 flex gap-2">
        {[72, 64, 88, 80].map((width) => (
          <div key={width} className={`h-8 ${bar}`} style={{ width }} />
        ))}
      </div>
      {[0, 1, 2].map((index) => (
        <div key={index} className="mt-6 space-y-2">
          <div className={`h-4 w-full ${bar}`} />
          <div className={`h-4 w-11/12 ${bar}`} />
          <div className={`h-4 w-4/5 ${bar}`} />
        </div>
      ))}
    </div>
  );
}

export function loadErrorTitle(status: number | undefined): string {
  if (status === 404) return 'Recording not found';
  if (status === 403) return 'Access denied';
  return 'Unable to load recording';
}

export function LoadError({
  status,
  message,
  onRetry,
}: {
  status: number | undefined;
  message: string;
  onRetry: () => void;
}) {
  return (
    <CenteredCard>
      <AlertCircle aria-hidden className="h-8 w-8 text-[#DC2626]" />
      <h1 className="mt-3 text-[18px] font-semibold text-[#111111]">{loadErrorTitle(status)}</h1>
      <p className="mt-2 text-[14px] text-[#6B6B6B]">{message}</p>
      <div className="mt-5 flex gap-2">
        <button type="button" className={secondaryButton} onClick={onRetry}>
          Retry
        </button>
        <Link to="/app" className={primaryButton}>
          Back to recordings
        </Link>
      </div>
    </CenteredCard>
  );
}

export function SyncErrorBanner({ message, onRetry }: { message: string; onRetry: () => void }) {
  return (
    <div
      role="alert"
      className="mb-4 flex items-center justify-between gap-3 rounded-lg border border-[#FDE68A] bg-[#FFFBEB] px-4 py-2 text-[13px] text-[#92400E]"
    >
      <span>{message || 'Failed to sync the latest updates.'}</span>
      <button type="button" onClick={onRetry} className="font-medium underline">
        Retry
      </button>
    </div>
  );
}

export function AutoSummarizeOffCard({ onGenerate }: { onGenerate: () => void }) {
  return (
    <div className="mt-8 flex flex-col items-center rounded-2xl border border-[#EDEDED] bg-[#FAFAFA] px-8 py-10 text-center">
      <Sparkles aria-hidden className="h-7 w-7 text-[#8A8A8A]" />
      <h2 className="mt-3 text-[16px] font-semibold text-[#111111]">Auto Summarize Is Off</h2>
      <p className="mt-2 max-w-[420px] text-[14px] text-[#6B6B6B]">
        Turn on Auto Summarize in Settings to automatically create summaries for your recordings.
      </p>
      <button type="button" className={`mt-5 ${primaryButton}`} onClick={onGenerate}>
        Generate Summary
      </button>
    </div>
  );
}
