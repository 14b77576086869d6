// How far a running sync has got, while files are being sent.
import { syncProgressPercent } from '../model/sync-progress';
import type { SyncProgress } from '../model/types';

export function SyncProgressBox({ progress }: { progress: SyncProgress }) {
  const percent = syncProgressPercent(progress);
  return (
    <div className="rounded-xl border border-[#EBEBEB] bg-[#FAFAFA] px-4 py-3" role="status">
      <div className="flex items-center justify-between text-[13px]">
        <span className="font-medium text-[#111111]">Sync progress</span>
        <span className="text-[#8A8A8A]">{`${percent}%`}</span>
      </div>
      <div className="mt-2 h-1.5 overflow-hidden rounded-full bg-[#EBEBEB]">
        <div
          className="h-full rounded-full bg-[#F59E0B] transition-[width]"
          style={{ width: `${percent}%` }}
        />
      </div>
      {progress.currentFile && (
        <p className="mt-2 truncate text-[12px] text-[#8A8A8A]">
          {`Current file: ${progress.currentFile}`}
        </p>
      )}
    </div>
  );
}
