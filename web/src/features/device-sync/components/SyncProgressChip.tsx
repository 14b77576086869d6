// The card at the bottom right while the recording device's files are being sent.
import { syncProgressPercent } from '../model/sync-progress';
import type { SyncProgress } from '../model/types';

const RADIUS = 16;
const CIRCUMFERENCE = 2 * Math.PI * RADIUS;

export function SyncProgressChip({ progress }: { progress: SyncProgress }) {
  const percent = syncProgressPercent(progress);
  const detail =
    progress.currentFile ?? `${progress.completed ?? 0} of ${progress.total ?? 0} files`;
  return (
    <div
      role="status"
      aria-label="Device sync progress"
      className="fixed bottom-6 right-6 z-40 flex w-[260px] items-center gap-3 rounded-2xl border border-[#EBEBEB] bg-white px-4 py-3 shadow-[0_8px_30px_rgba(0,0,0,0.12)]"
    >
      <div className="relative h-10 w-10 shrink-0">
        <svg viewBox="0 0 40 40" className="h-10 w-10 -rotate-90" aria-hidden>
          <circle cx="20" cy="20" r={RADIUS} fill="none" stroke="#F0F0F0" strokeWidth="4" />
          <circle
            cx="20"
            cy="20"
            r={RADIUS}
            fill="none"
            stroke="#F59E0B"
            strokeWidth="4"
            strokeLinecap="round"
            strokeDasharray={CIRCUMFERENCE}
            strokeDashoffset={CIRCUMFERENCE * (1 - percent / 100)}
          />
        </svg>
        <span className="absolute inset-0 flex items-center justify-center text-[10px] font-semibold text-[#111111]">
          {percent}%
        </span>
      </div>
      <div className="min-w-0">
        <p className="text-[13px] font-semibold text-[#111111]">
          {progress.stage === 'uploading' ? 'Syncing files' : 'Processing...'}
        </p>
        <p className="truncate text-[12px] text-[#8A8A8A]">{detail}</p>
      </div>
    </div>
  );
}
