// "Select Event": the calendar events around the recording's time, loaded each time the
// picker opens; one is chosen and attached.
import { Loader2 } from 'lucide-react';
import { useState } from 'react';
import { formatShortDate, formatTimeOfDay } from '../../../lib/recordings/model/dates';
import { useEventsAroundRecording } from '../api/calendar-events-by-range';
import type { CalendarEvent } from '../model/calendar-event';
import { Modal, primaryButton, secondaryButton } from '../../../components/Modal';

export function CalendarEventPicker({
  recordingDate,
  currentEventId,
  onAttach,
  onClose,
}: {
  recordingDate: string | undefined;
  currentEventId: string | null;
  onAttach: (event: CalendarEvent) => void;
  onClose: () => void;
}) {
  const events = useEventsAroundRecording(recordingDate, true);
  const [chosen, setChosen] = useState<string | null>(currentEventId);
  const list = events.data ?? [];
  const selected = list.find((event) => event.id === chosen);

  return (
    <Modal title="Select Event" onClose={onClose}>
      <div className="mt-4 max-h-[320px] min-h-[120px] overflow-y-auto">
        {events.isFetching ? (
          <div className="flex h-[120px] items-center justify-center" aria-label="Loading events">
            <Loader2 aria-hidden className="h-5 w-5 animate-spin text-[#8A8A8A]" />
          </div>
        ) : events.isError ? (
          <p className="py-6 text-center text-[13px] text-[#DC2626]">
            {(events.error instanceof Error && events.error.message) || 'Failed to load events.'}
          </p>
        ) : list.length === 0 ? (
          <p className="py-6 text-center text-[13px] text-[#6B6B6B]">
            No calendar events found around this conversation time.
          </p>
        ) : (
          <ul role="listbox" aria-label="Calendar events" className="flex flex-col gap-1">
            {list.map((event) => (
              <li key={event.id}>
                <button
                  type="button"
                  role="option"
                  aria-selected={event.id === chosen}
                  onClick={() => setChosen(event.id)}
                  className={`flex w-full flex-col rounded-lg border px-3 py-2 text-left ${
                    event.id === chosen
                      ? 'border-[#111111] bg-[#F5F5F5]'
                      : 'border-[#EDEDED] hover:bg-[#FAFAFA]'
                  }`}
                >
                  <span className="text-[14px] font-medium text-[#111111]">
                    {event.summary || 'Untitled event'}
                  </span>
                  <span className="text-[12px] text-[#6B6B6B]">
                    {formatShortDate(event.startTime)} at {formatTimeOfDay(event.startTime)}
                  </span>
                </button>
              </li>
            ))}
          </ul>
        )}
      </div>
      <div className="mt-5 flex justify-end gap-2">
        <button type="button" className={secondaryButton} onClick={onClose}>
          Cancel
        </button>
        <button
          type="button"
          className={primaryButton}
          disabled={!selected || events.isFetching}
          onClick={() => selected && onAttach(selected)}
        >
          Attach Event
        </button>
      </div>
    </Modal>
  );
}
