// One recording in the palette: title, when and how long, speakers and labels, and its
// date (an open arrow while the pointer is over it).
import { ArrowUpRight } from 'lucide-react';
import { forwardRef } from 'react';
import { RecordingFacts } from '../../features/library/components/RecordingFacts';
import { parseServiceDate } from '../../lib/recordings/model/dates';
import type { Recording } from '../../lib/recordings/model/types';

function shortDate(recording: Recording): string {
  const date = parseServiceDate(recording.recordingAt || recording.createdAt);
  return date ? date.toLocaleDateString(undefined, { month: 'short', day: 'numeric' }) : '';
}

export const RecordingRow = forwardRef<
  HTMLDivElement,
  { recording: Recording; highlighted: boolean; onHover: () => void; onOpen: () => void }
>(function RecordingRow({ recording, highlighted, onHover, onOpen }, ref) {
  return (
    <div
      ref={ref}
      role="option"
      aria-selected={highlighted}
      data-recording-id={recording.id}
      onMouseEnter={onHover}
      onClick={onOpen}
      className={`group mx-2 flex cursor-pointer items-center gap-3 rounded-lg px-3 py-2 ${
        highlighted ? 'bg-[#F2F2F2]' : ''
      }`}
    >
      <div className="min-w-0 flex-1">
        <p className="truncate text-[14px] font-medium text-[#111111]">
          {recording.title || 'Untitled recording'}
        </p>
        <RecordingFacts recording={recording} withSpeakers />
      </div>
      <span className="shrink-0 text-[12px] text-[#8A8A8A] group-hover:hidden">
        {shortDate(recording)}
      </span>
      <ArrowUpRight
        aria-hidden
        className="hidden h-4 w-4 shrink-0 text-[#555555] group-hover:block"
      />
    </div>
  );
});
