// The earlier meetings of a recurring series, as the header lists them.
import { formatDateTime } from '../../../lib/recordings/model/dates';
import type { RecordingDetail } from '../../../lib/recordings/model/types';

export interface PreviousMeeting {
  recordingId?: string;
  meetingTitle?: string | null;
  recordingTitle?: string | null;
  meetingStartTime?: string | null;
  meetingEndTime?: string | null;
  meetingDate?: string | null;
  recordingAt?: string | null;
  recordingDate?: string | null;
  summary?: string | null;
  actionItems?: string | null;
}

export interface PreviousMeetingCard {
  recordingId: string | undefined;
  title: string;
  date: string;
  ends: string | null;
  recordingTitle: string | null;
  recorded: string | null;
  summary: string | null;
  actionItems: string[];
}

/** The series' earlier meetings, without the recording on screen. */
export function previousMeetingsOf(detail: RecordingDetail): PreviousMeeting[] {
  const series = detail.recurringMeetingSeries as { previousMeetings?: unknown } | null | undefined;
  const list = Array.isArray(series?.previousMeetings) ? series.previousMeetings : [];
  return list.filter(
    (meeting): meeting is PreviousMeeting =>
      typeof meeting === 'object' &&
      meeting !== null &&
      (meeting as PreviousMeeting).recordingId !== detail.recording.id,
  );
}

export function previousMeetingsCount(count: number): string {
  return `${count} previous meeting${count === 1 ? '' : 's'}`;
}

export function previousMeetingCard(
  meeting: PreviousMeeting,
  index: number,
  now: Date = new Date(),
): PreviousMeetingCard {
  const title = meeting.meetingTitle || meeting.recordingTitle || `Previous meeting ${index + 1}`;
  const startLike = meeting.meetingStartTime
    ? formatDateTime(meeting.meetingStartTime, now)
    : meeting.recordingAt
      ? formatDateTime(meeting.recordingAt, now)
      : meeting.meetingDate || meeting.recordingDate || '';
  const recordedAt = meeting.recordingAt
    ? formatDateTime(meeting.recordingAt, now)
    : meeting.recordingDate || '';
  return {
    recordingId: meeting.recordingId,
    title,
    date: startLike || 'Unknown date',
    ends: meeting.meetingEndTime ? formatDateTime(meeting.meetingEndTime, now) || null : null,
    recordingTitle:
      meeting.recordingTitle && meeting.recordingTitle !== title ? meeting.recordingTitle : null,
    recorded: recordedAt || null,
    summary: meeting.summary?.trim() ? meeting.summary : null,
    actionItems: (meeting.actionItems ?? '')
      .split('\n')
      .map((line) => line.trim())
      .filter((line) => line !== ''),
  };
}
