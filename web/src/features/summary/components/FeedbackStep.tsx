// Why the user wants a summary rewritten: one reason, and details that "Other" needs.
import { ArrowLeft } from 'lucide-react';
import {
  canSubmitFeedback,
  REGENERATION_REASONS,
  type RegenerationReason,
} from '../model/summary-details';

export function FeedbackStep({
  reason,
  details,
  onReason,
  onDetails,
  onBack,
  onSubmit,
}: {
  reason: RegenerationReason | null;
  details: string;
  onReason: (reason: RegenerationReason) => void;
  onDetails: (details: string) => void;
  onBack: () => void;
  onSubmit: () => void;
}) {
  return (
    <div className="flex flex-col gap-4">
      <div className="flex items-center gap-2">
        <button
          type="button"
          aria-label="Back"
          onClick={onBack}
          className="rounded p-1 text-[#666666] hover:bg-[#F2F2F2]"
        >
          <ArrowLeft className="h-4 w-4" />
        </button>
        <h2 className="text-[17px] font-semibold text-[#111111]">Share Feedback</h2>
      </div>
      <p className="text-[20px] font-semibold leading-tight text-[#111111]">
        What's The Main Reason For
        <br />
        Rewriting This Summary?
      </p>
      <div role="radiogroup" aria-label="Reason" className="flex flex-col gap-2">
        {REGENERATION_REASONS.map((option) => (
          <label
            key={option}
            className={`flex cursor-pointer items-center gap-3 rounded-xl border px-3 py-2.5 text-[14px] ${
              reason === option ? 'border-[#111111]' : 'border-[#E5E5E5]'
            }`}
          >
            <input
              type="radio"
              name="regeneration-reason"
              checked={reason === option}
              onChange={() => onReason(option)}
            />
            {option}
          </label>
        ))}
      </div>
      <textarea
        value={details}
        onChange={(event) => onDetails(event.target.value)}
        placeholder="What would you like improved or changed in this summary?"
        aria-label="What would you like improved or changed in this summary?"
        className="min-h-[88px] resize-none rounded-xl border border-[#E5E5E5] p-3 text-[14px] outline-none focus:border-[#999999]"
      />
      <button
        type="button"
        disabled={!canSubmitFeedback(reason, details)}
        onClick={onSubmit}
        className="rounded-full bg-[#111111] py-2.5 text-[14px] font-medium text-white disabled:opacity-40"
      >
        Submit Feedback
      </button>
    </div>
  );
}
