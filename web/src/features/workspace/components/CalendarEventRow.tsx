// The recording's date and the calendar event it belongs to, with the buttons that link,
// change or remove it.
import { CalendarDays } from 'lucide-react';
import { formatDateTime } from '../../../lib/recordings/model/dates';
import type { CalendarEvent } from '../model/calendar-event';

const linkButton =
  'rounded-md px-2 py-0.5 text-[12px] font-medium text-[#4F46E5] hover:bg-[#EEF2FF] disabled:opacity-40';

export function CalendarEventRow({
  recordingDate,
  linkedEventId,
  linkedEvent,
  updating,
  onPick,
  onRemove,
}: {
  recordingDate: string | undefined;
  linkedEventId: string | null;
  linkedEvent: CalendarEvent | null;
  updating: boolean;
  onPick: () => void;
  onRemove: () => void;
}) {
  return (
    <div className="mt-2 flex flex-wrap items-center gap-x-3 gap-y-1 text-[13px] text-[#6B6B6B]">
      {recordingDate && <span>{formatDateTime(recordingDate)}</span>}
      {linkedEventId ? (
        <span className="flex items-center gap-1.5" data-linked-event={linkedEventId}>
          <CalendarDays aria-hidden className="h-3.5 w-3.5" />
          <span className="font-medium text-[#111111]">
            {linkedEvent?.summary || 'Linked calendar event'}
          </span>
          {linkedEvent?.startTime && <span>{formatDateTime(linkedEvent.startTime)}</span>}
          <button type="button" className={linkButton} disabled={updating} onClick={onPick}>
            Change
          </button>
          <button type="button" className={linkButton} disabled={updating} onClick={onRemove}>
            Remove
          </button>
        </span>
      ) : (
        recordingDate && (
          <button type="button" className={linkButton} disabled={updating} onClick={onPick}>
            Link Calendar Event
          </button>
        )
      )}
    </div>
  );
}
