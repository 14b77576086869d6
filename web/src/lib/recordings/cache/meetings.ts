// Calendar meetings as the local cache holds them; something outside the interface fills
// the table, the interface only reads it (meeting detection matches against it).
import { getDatabase, parseJsonColumn } from '../../local-database';
import { isDesktop } from '../../../platform/host';
import { localDataReadable } from '../../session/local-data-owner';
import { getBrowserMeetings } from './browser-store';

export interface Meeting {
  id: string;
  summary: string | null;
  description: string | null;
  location: string | null;
  startTime: string;
  endTime: string;
  meetingLink: string | null;
  calendarId: string | null;
  eventId: string | null;
  provider: string | null;
  isCallEvent?: boolean;
  attendeeCount: number | null;
  metadata: unknown;
  classification: unknown;
  recording: unknown;
  createdAt: string | null;
  updatedAt: string | null;
}

interface MeetingRow {
  id: string;
  summary: string | null;
  description: string | null;
  location: string | null;
  start_time: string | null;
  end_time: string | null;
  meeting_link: string | null;
  calendar_id: string | null;
  event_id: string | null;
  provider: string | null;
  is_call_event: number | null;
  attendee_count: number | null;
  metadata_json: string | null;
  classification_json: string | null;
  recording_json: string | null;
  created_at: string | null;
  updated_at: string | null;
}

export const SELECT_MEETINGS =
  'SELECT id, summary, description, location, start_time, end_time, meeting_link, calendar_id, ' +
  'event_id, provider, is_call_event, attendee_count, metadata_json, classification_json, ' +
  'recording_json, created_at, updated_at FROM meetings ' +
  'ORDER BY CASE WHEN start_time IS NOT NULL THEN start_time ELSE updated_at END DESC, id ASC';

export function meetingFromRow(row: MeetingRow): Meeting {
  const meeting: Meeting = {
    id: row.id,
    summary: row.summary ?? null,
    description: row.description ?? null,
    location: row.location ?? null,
    startTime: row.start_time ?? '',
    endTime: row.end_time ?? '',
    meetingLink: row.meeting_link ?? null,
    calendarId: row.calendar_id ?? null,
    eventId: row.event_id ?? null,
    provider: row.provider ?? null,
    attendeeCount: row.attendee_count ?? null,
    metadata: parseJsonColumn(row.metadata_json),
    classification: parseJsonColumn(row.classification_json),
    recording: parseJsonColumn(row.recording_json),
    createdAt: row.created_at ?? null,
    updatedAt: row.updated_at ?? null,
  };
  if (row.is_call_event !== null && row.is_call_event !== undefined) {
    meeting.isCallEvent = row.is_call_event === 1;
  }
  return meeting;
}

/** The cached meetings, latest start first. */
export async function getCachedMeetings(): Promise<Meeting[]> {
  if (!localDataReadable()) return [];
  if (!isDesktop()) return getBrowserMeetings();
  const db = await getDatabase();
  if (!db) return [];
  return (await db.select<MeetingRow>(SELECT_MEETINGS)).map(meetingFromRow);
}
