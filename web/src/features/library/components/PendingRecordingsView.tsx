// Uploads and recordings in processing, above the library list. Entries from the outbox
// can be retried after a failure and deleted at any time; in-memory ones can be dismissed
// after a failure.
import { Check, Clock, RotateCw, Trash2, X } from 'lucide-react';
import { useEffect, useState } from 'react';
import {
  PROCESSING_LIMIT_MS,
  STALLED_TEXT,
  STALLED_TITLE,
} from '../../../lib/recordings/model/processing-stall';
import { shownFailureText } from '../../../lib/recordings/model/upload-failure-text';
import {
  activeProcessingStep,
  formatPendingDuration,
  type PendingEntry,
} from '../model/pending-entries';

const STEPS = [
  { done: 'Analyzed', active: 'Analysing...' },
  { done: 'Extracting key points', active: 'Extracting key points' },
  { done: 'Writing Summary', active: 'Writing Summary' },
];

function Spinner({ className = 'h-3.5 w-3.5' }: { className?: string }) {
  return (
    <span
      aria-hidden
      className={`inline-block animate-spin rounded-full border-2 border-[#E5E5E5] border-t-[#111111] ${className}`}
    />
  );
}

function useNow(intervalMs: number): number {
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    const timer = setInterval(() => setNow(Date.now()), intervalMs);
    return () => clearInterval(timer);
  }, [intervalMs]);
  return now;
}

function ProcessingEntry({ entry }: { entry: PendingEntry }) {
  const now = useNow(1000);
  const elapsed =
    entry.processingStartedAt === undefined ? undefined : now - entry.processingStartedAt;
  if (elapsed !== undefined && elapsed >= PROCESSING_LIMIT_MS) {
    return (
      <li
        data-status="processing"
        data-stalled="true"
        className="rounded-xl border border-[#EFEFEF] bg-white p-4"
      >
        <p className="text-[15px] font-medium text-[#111111]">{STALLED_TITLE}</p>
        <p className="mt-0.5 truncate text-[12px] text-[#8A8A8A]">{entry.title}</p>
        <p className="mt-2 text-[13px] text-[#555555]">{STALLED_TEXT}</p>
      </li>
    );
  }
  const active = activeProcessingStep(elapsed, entry.duration);
  return (
    <li data-status="processing" className="rounded-xl border border-[#EFEFEF] bg-white p-4">
      <p className="bg-gradient-to-r from-[#C0265E] via-[#7C3AED] to-[#2563EB] bg-clip-text font-serif text-[20px] text-transparent">
        Summarizing Your Recording Into Notes
      </p>
      <p className="mt-0.5 truncate text-[12px] text-[#8A8A8A]">{entry.title}</p>
      <ol className="mt-3 space-y-1.5">
        {STEPS.slice(0, active + 1).map((step, index) => (
          <li key={step.done} className="flex items-center gap-2 text-[13px]">
            {index < active ? (
              <>
                <Check aria-hidden className="h-3.5 w-3.5 text-[#9A9A9A]" />
                <span className="text-[#9A9A9A]">{step.done}</span>
              </>
            ) : (
              <>
                <Spinner />
                <span className="text-[#111111]">{step.active}</span>
              </>
            )}
          </li>
        ))}
      </ol>
    </li>
  );
}

function iconButton(label: string, onClick: () => void, icon: React.ReactNode, busy = false) {
  return (
    <button
      type="button"
      aria-label={label}
      title={label}
      disabled={busy}
      onClick={onClick}
      className="rounded-md p-1.5 text-[#666666] hover:bg-[#F5F5F5] hover:text-[#111111] disabled:opacity-40"
    >
      {icon}
    </button>
  );
}

function TransferEntry({
  entry,
  busy,
  onRetry,
  onDelete,
  onDismiss,
}: {
  entry: PendingEntry;
  busy: boolean;
  onRetry: () => void;
  onDelete: () => void;
  onDismiss: () => void;
}) {
  const failed = entry.status === 'error';
  const progress = Math.max(0, Math.min(100, entry.progress));
  return (
    <li
      data-status={entry.status}
      data-recording-id={entry.id}
      className="rounded-xl border border-[#EFEFEF] bg-white p-4"
    >
      <div className="flex items-center gap-2">
        <p className="min-w-0 flex-1 truncate text-[14px] font-medium text-[#111111]">
          {entry.title}
        </p>
        {failed &&
          (entry.isDurable || entry.retryable) &&
          iconButton('Retry upload', onRetry, <RotateCw aria-hidden className="h-4 w-4" />, busy)}
        {entry.isDurable &&
          iconButton(
            'Delete recording',
            onDelete,
            <Trash2 aria-hidden className="h-4 w-4" />,
            busy,
          )}
        {failed &&
          !entry.isDurable &&
          iconButton('Dismiss', onDismiss, <X aria-hidden className="h-4 w-4" />)}
      </div>
      <div className="mt-2 h-[3px] overflow-hidden rounded-full bg-[#F0F0F0]">
        <div
          className={`h-full rounded-full ${failed ? 'bg-[#DC2626]' : 'bg-[#111111]'} transition-[width] duration-300`}
          style={{ width: `${progress}%` }}
        />
      </div>
      {failed ? (
        <p className="mt-2 text-[12px] text-[#DC2626]">
          {entry.error ? shownFailureText(entry.error) : 'Upload failed.'}
          {entry.isDurable ? ' Saved locally.' : ''}
        </p>
      ) : (
        <div className="mt-2 flex items-center gap-3 text-[12px] text-[#666666]">
          <span className="flex items-center gap-1.5">
            <Spinner className="h-3 w-3" />
            Uploading… {Math.round(progress)}% Completion
          </span>
          {entry.duration > 0 && (
            <span className="flex items-center gap-1">
              <Clock aria-hidden className="h-3 w-3" />
              {formatPendingDuration(entry.duration)}
            </span>
          )}
          {entry.isDurable && progress < 100 && <span>Saved locally</span>}
        </div>
      )}
    </li>
  );
}

export function PendingRecordingsView({
  entries,
  busyIds,
  onRetry,
  onDelete,
  onDismiss,
}: {
  entries: PendingEntry[];
  busyIds: ReadonlySet<string>;
  onRetry: (entry: PendingEntry) => void;
  onDelete: (entry: PendingEntry) => void;
  onDismiss: (entry: PendingEntry) => void;
}) {
  if (entries.length === 0) return null;
  return (
    <ul aria-label="Pending recordings" className="mb-6 space-y-3">
      {entries.map((entry) =>
        entry.status === 'processing' ? (
          <ProcessingEntry key={entry.id} entry={entry} />
        ) : (
          <TransferEntry
            key={entry.id}
            entry={entry}
            busy={busyIds.has(entry.id)}
            onRetry={() => onRetry(entry)}
            onDelete={() => onDelete(entry)}
            onDismiss={() => onDismiss(entry)}
          />
        ),
      )}
    </ul>
  );
}
