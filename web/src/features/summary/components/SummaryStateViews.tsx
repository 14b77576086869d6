// What the Summary tab shows when there is no summary to read: the steps of one being
// written, the steps of one that failed, or that there is nothing to summarise.
import { AlertCircle, Check } from 'lucide-react';
import { useEffect, useState } from 'react';
import { Spinner } from '../../../components/settings/Dialog';
import { STALLED_TEXT, STALLED_TITLE } from '../../../lib/recordings/model/processing-stall';

export const PROCESSING_STEPS = ['Analyzing', 'Extracting key points', 'Writing Summary'];
const STEP_MS = 8_000;

export function SummaryProcessingView() {
  const [step, setStep] = useState(0);
  useEffect(() => {
    const timer = window.setInterval(
      () => setStep((current) => (current + 1) % PROCESSING_STEPS.length),
      STEP_MS,
    );
    return () => window.clearInterval(timer);
  }, []);
  return (
    <div role="status" className="flex flex-col items-center gap-5 py-16">
      <h2 className="text-[18px] font-semibold text-[#111111]">
        Summarizing Your Recording Into Notes
      </h2>
      <ol className="flex flex-col gap-3">
        {PROCESSING_STEPS.map((label, index) => (
          <li
            key={label}
            aria-current={index === step ? 'step' : undefined}
            className={`flex items-center gap-3 text-[14px] ${index > step ? 'opacity-40' : ''}`}
          >
            {index < step ? (
              <Check aria-hidden className="h-4 w-4 text-[#12B76A]" />
            ) : index === step ? (
              <Spinner className="h-4 w-4 text-[#111111]" />
            ) : (
              <span aria-hidden className="h-4 w-4 rounded-full border border-[#999999]" />
            )}
            <span className={index === step ? 'summary-shimmer font-medium' : ''}>{label}</span>
          </li>
        ))}
      </ol>
    </div>
  );
}

/** Processing that has stood still too long: said plainly, with a way to ask again now. */
export function SummaryStalledView({ onCheckAgain }: { onCheckAgain: () => void }) {
  return (
    <div role="status" className="flex flex-col items-center gap-3 py-16 text-center">
      <h2 className="text-[18px] font-semibold text-[#111111]">{STALLED_TITLE}</h2>
      <p className="max-w-[440px] text-[14px] text-[#555555]">{STALLED_TEXT}</p>
      <button
        type="button"
        onClick={onCheckAgain}
        className="mt-2 rounded-full bg-[#111111] px-5 py-2 text-[14px] font-medium text-white"
      >
        Check again
      </button>
    </div>
  );
}

/** Why processing stopped: whether the transcript itself failed, and the service's words. */
export interface ProcessingFailure {
  transcriptFailed: boolean;
  reason?: string | undefined;
}

const TRANSCRIPT_FAILED_TEXT = "The recording's audio could not be turned into a transcript.";

export function SummaryErrorView({
  onRetry,
  failure,
}: {
  onRetry?: (() => void) | undefined;
  failure?: ProcessingFailure | undefined;
}) {
  const transcriptFailed = failure?.transcriptFailed ?? false;
  const reason = failure?.reason ?? (transcriptFailed ? TRANSCRIPT_FAILED_TEXT : undefined);
  return (
    <div role="alert" className="flex flex-col items-center gap-5 py-16 text-center">
      <h2 className="text-[18px] font-semibold text-[#111111]">
        {transcriptFailed ? "Couldn't Transcribe Your Recording" : "Couldn't Finish Your Summary"}
      </h2>
      {reason && <p className="max-w-[440px] text-[14px] text-[#555555]">{reason}</p>}
      {/* No step is ticked: the service does not say which of them were done. */}
      <ol className="flex flex-col gap-3 text-[14px] text-[#999999]">
        {PROCESSING_STEPS.map((label, index) => (
          <li key={label} className="flex items-center gap-3">
            {index === PROCESSING_STEPS.length - 1 ? (
              <AlertCircle aria-label="Failed" className="h-4 w-4 text-[#D92D20]" />
            ) : (
              <span aria-hidden className="h-4 w-4 rounded-full border border-[#CCCCCC]" />
            )}
            {label}
          </li>
        ))}
      </ol>
      {onRetry && (
        <button
          type="button"
          onClick={onRetry}
          className="rounded-full bg-[#111111] px-5 py-2 text-[14px] font-medium text-white"
        >
          Try Again
        </button>
      )}
    </div>
  );
}

export function SummaryEmptyView() {
  return (
    <div className="flex flex-col items-center gap-1 py-16 text-center">
      <p className="text-[16px] font-semibold text-[#111111]">No Summary Found.</p>
      <p className="text-[14px] text-[#777777]">There's nothing to summarize in this recording.</p>
    </div>
  );
}
