// Every summary version of the recording, newest first, numbered from the oldest. Only a
// finished version with a summary can be chosen; choosing only changes what is shown.
import { Dialog } from '../../../components/settings/Dialog';
import type { Summarization } from '../../../lib/recordings/model/types';
import { isCompletedWithSummary, summaryOf, hasSummaryContent } from '../model/versions';

const TIME_FORMAT = new Intl.DateTimeFormat('en-US', {
  month: 'short',
  day: 'numeric',
  year: 'numeric',
  hour: 'numeric',
  minute: '2-digit',
  hour12: true,
});

function rowText(version: Summarization): string {
  if ((version.processingStatus ?? '').toLowerCase() !== 'completed') return 'Processing...';
  if (!hasSummaryContent(summaryOf(version))) return 'No summary';
  const time = Date.parse(version.updatedAt ?? version.createdAt ?? '');
  return Number.isNaN(time) ? 'No summary' : TIME_FORMAT.format(time);
}

export function VersionsDialog({
  open,
  onClose,
  versions,
  selectedId,
  onSelect,
}: {
  open: boolean;
  onClose: () => void;
  /** Newest first. */
  versions: Summarization[];
  selectedId: string | null;
  onSelect: (summarizationId: string) => void;
}) {
  return (
    <Dialog
      open={open}
      onClose={onClose}
      title="Summary versions"
      description="Select to view or restore any version"
    >
      {versions.length === 0 ? (
        <p className="py-6 text-center text-[14px] text-[#888888]">No summary versions available</p>
      ) : (
        <ul className="flex flex-col gap-1">
          {versions.map((version, index) => {
            const id = version.summarizationId ?? '';
            const enabled = isCompletedWithSummary(version);
            return (
              <li key={id || index}>
                <button
                  type="button"
                  disabled={!enabled}
                  onClick={() => {
                    onSelect(id);
                    onClose();
                  }}
                  className="flex w-full items-center justify-between rounded-xl px-3 py-2.5 text-left hover:bg-[#F5F5F5] disabled:cursor-default disabled:opacity-50 disabled:hover:bg-transparent"
                >
                  <span className="flex flex-col">
                    <span className="text-[14px] font-medium text-[#111111]">
                      {rowText(version)}
                    </span>
                    <span className="text-[12px] text-[#888888]">
                      Version {versions.length - index}
                    </span>
                  </span>
                  {id === selectedId && (
                    <span className="rounded-full bg-[#111111] px-2 py-0.5 text-[11px] font-medium text-white">
                      Current
                    </span>
                  )}
                </button>
              </li>
            );
          })}
        </ul>
      )}
    </Dialog>
  );
}
