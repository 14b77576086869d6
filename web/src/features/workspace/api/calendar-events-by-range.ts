// GET /api/v1/calendar/events/by-range: the user's events of every calendar between two
// times, normalised and earliest first.
import { queryOptions, useQuery } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import { parseServiceDate } from '../../../lib/recordings/model/dates';
import { sortedCalendarEvents, type CalendarEvent } from '../model/calendar-event';

const HOUR_MS = 3_600_000;

export async function fetchCalendarEventsByRange(from: Date, to: Date): Promise<CalendarEvent[]> {
  const { data } = await networkRequester.get<{ events?: unknown; data?: { events?: unknown } }>(
    '/api/v1/calendar/events/by-range',
    {
      query: {
        from: from.toISOString(),
        to: to.toISOString(),
        includeAll: 'true',
        provider: 'all',
      },
    },
  );
  return sortedCalendarEvents(data?.events ?? data?.data?.events ?? []);
}

/** The events from `hours` before to `hours` after the recording's time; none without one. */
export function fetchEventsAroundRecordingDate(
  recordingDate: string | null | undefined,
  hours = 3,
): Promise<CalendarEvent[]> {
  const date = parseServiceDate(recordingDate);
  if (!date) return Promise.resolve([]);
  return fetchCalendarEventsByRange(
    new Date(date.getTime() - hours * HOUR_MS),
    new Date(date.getTime() + hours * HOUR_MS),
  );
}

export const eventsAroundRecordingQuery = (recordingDate: string | null | undefined) =>
  queryOptions({
    queryKey: ['calendar-events', 'around', recordingDate ?? ''],
    queryFn: () => fetchEventsAroundRecordingDate(recordingDate),
    // The picker loads afresh each time it opens.
    staleTime: 0,
    gcTime: 0,
    retry: false,
  });

export function useEventsAroundRecording(recordingDate: string | null | undefined, open: boolean) {
  return useQuery({ ...eventsAroundRecordingQuery(recordingDate), enabled: open });
}
