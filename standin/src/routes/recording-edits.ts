// Changes a PUT on a recording may carry, by either path: its title, its description and
// the calendar event it is linked to. Any subset of them, each checked.
import { fixture, type StandinState } from '../state.ts';
import type { StandinRecording } from './recordings.ts';

interface EditBody {
  title?: unknown;
  description?: unknown;
  calendar_event_id?: unknown;
}

const has = (body: object, key: string) => Object.prototype.hasOwnProperty.call(body, key);

/** The user's calendar event with this id (fixture "calendar": uid → events), if any. */
function calendarEvent(state: StandinState, uid: string, id: string): unknown {
  const events = fixture<Record<string, { id?: string }[]>>(state, 'calendar')[uid] ?? [];
  return events.find((event) => event.id === id) ?? null;
}

/** Applies the edit, or gives the reason it is refused (and changes nothing). */
export function applyRecordingEdit(
  state: StandinState,
  owner: string,
  recording: StandinRecording,
  body: EditBody | undefined,
): string | undefined {
  if (!body || typeof body !== 'object') return 'A JSON body is required';
  const { title, description, calendar_event_id: eventId } = body;
  const changes = ['title', 'description', 'calendar_event_id'].filter((key) => has(body, key));
  if (changes.length === 0) return 'Nothing to change';
  if (has(body, 'title') && (typeof title !== 'string' || title.trim() === '')) return 'title is required';
  if (has(body, 'description') && description !== null && typeof description !== 'string')
    return 'description must be text or null';
  if (has(body, 'calendar_event_id') && eventId !== null && (typeof eventId !== 'string' || eventId === ''))
    return 'calendar_event_id must be an id or null';

  if (typeof title === 'string') recording.title = title;
  if (has(body, 'description')) recording.description = description as string | null;
  if (has(body, 'calendar_event_id')) {
    const detail = (recording.detail ??= {});
    const record = (detail['recording'] ??= {}) as Record<string, unknown>;
    record['calendarEventId'] = eventId;
    detail['calendarEvent'] = eventId === null ? null : calendarEvent(state, owner, eventId as string);
  }
  return undefined;
}
