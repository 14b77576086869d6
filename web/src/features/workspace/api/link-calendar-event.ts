// PUT the calendar event a recording belongs to, or null to unlink it.
import { mutationOptions, useMutation } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import { recordingPath, type OrgContext } from '../../../lib/recordings/recording-path';

export async function linkCalendarEvent(
  recordingId: string,
  eventId: string | null,
  org?: OrgContext | null,
): Promise<void> {
  await networkRequester.put(recordingPath(recordingId, org), {
    body: { calendar_event_id: eventId },
  });
}

export const linkCalendarEventMutation = mutationOptions({
  mutationKey: ['recordings', 'calendar-link'],
  mutationFn: ({
    recordingId,
    eventId,
    org,
  }: {
    recordingId: string;
    eventId: string | null;
    org?: OrgContext | null;
  }) => linkCalendarEvent(recordingId, eventId, org),
});

export function useLinkCalendarEvent() {
  return useMutation(linkCalendarEventMutation);
}
