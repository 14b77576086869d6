// The top of the workspace: labels, the title and description edited in place, the date
// with the linked calendar event, and the earlier meetings of a series. What the user
// typed stays on screen until the detail carries it, and goes if the service refuses it.
import { useState, type ReactNode } from 'react';
import type { RecordingDetail } from '../../../lib/recordings/model/types';
import type { RecordingTextFields } from '../api/edit-recording';
import type { CalendarEvent } from '../model/calendar-event';
import { previousMeetingsOf } from '../model/previous-meetings';
import { CalendarEventRow } from './CalendarEventRow';
import { InlineText } from './InlineText';
import { PreviousMeetings } from './PreviousMeetings';

export interface HeaderCalendar {
  linkedEventId: string | null;
  linkedEvent: CalendarEvent | null;
  updating: boolean;
  onPick: () => void;
  onRemove: () => void;
}

/** An override until the detail carries the same value; from then on the detail is shown. */
function useOverride<T>(current: T) {
  const [override, setOverride] = useState<{ value: T } | null>(null);
  const matched = override !== null && override.value === current;
  // Dropped, not only hidden: a later change of the detail (a rename elsewhere) must show.
  if (matched) setOverride(null);
  return [matched ? null : override, setOverride] as const;
}

export function RecordingHeader({
  detail,
  labels,
  calendar,
  onEdit,
}: {
  detail: RecordingDetail;
  labels: ReactNode;
  calendar: HeaderCalendar;
  /** Saves silently; rejects when the service refused. */
  onEdit: (values: RecordingTextFields) => Promise<unknown>;
}) {
  const recording = detail.recording;
  const [titleOverride, setTitleOverride] = useOverride(recording.title ?? '');
  const [descriptionOverride, setDescriptionOverride] = useOverride(recording.description ?? null);
  const shownTitle = titleOverride?.value ?? recording.title ?? '';
  const shownDescription = descriptionOverride
    ? descriptionOverride.value
    : (recording.description ?? null);

  const commitTitle = (typed: string) => {
    const title = typed.trim();
    if (title === '' || title === shownTitle) return;
    setTitleOverride({ value: title });
    onEdit({ title, description: shownDescription }).catch(() => setTitleOverride(null));
  };

  const commitDescription = (typed: string) => {
    const text = typed.trim();
    if (text === (shownDescription ?? '').trim()) return;
    const description = text === '' ? null : text;
    setDescriptionOverride({ value: description });
    // An untitled recording keeps no title: the description goes alone.
    const title = (titleOverride?.value ?? recording.title ?? '').trim();
    onEdit({ ...(title ? { title } : {}), description }).catch(() => setDescriptionOverride(null));
  };

  const recordingDate = recording.recordingAt ?? recording.createdAt;
  return (
    <header className="pt-8">
      {labels}
      <InlineText
        label="Title"
        value={shownTitle}
        placeholder="Untitled"
        emptyText="Untitled Recording"
        onCommit={commitTitle}
        className="mt-2 px-1 py-0.5 font-serif text-[30px] leading-tight text-[#111111]"
      />
      <InlineText
        label="Description"
        multiline
        value={shownDescription ?? ''}
        placeholder="Add a description..."
        onCommit={commitDescription}
        className="mt-1 px-1 py-0.5 text-[14px] leading-relaxed text-[#555555]"
      />
      <CalendarEventRow recordingDate={recordingDate} {...calendar} />
      <PreviousMeetings key={recording.id} meetings={previousMeetingsOf(detail)} />
    </header>
  );
}
