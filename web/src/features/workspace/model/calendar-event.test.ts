import { describe, expect, it } from 'vitest';
import { normalizeCalendarEvent, sortedCalendarEvents } from './calendar-event';

const now = () => 1_700_000_000_000;

describe('calendar events from the service', () => {
  it('reads either naming into one shape', () => {
    const event = normalizeCalendarEvent(
      {
        eventId: 'e-7',
        title: 'Design sync',
        start_time: '2025-06-12T11:00:00Z',
        end_time: '2025-06-12T11:30:00Z',
        attendeeCount: '4',
        metadata: [],
        classification: {
          isCallEvent: true,
          confidence: 0.9,
          meetingLink: 'https://meet/x',
          platform: 7,
        },
        recording: { recordingId: 'r1', duration: Number.NaN, description: 3 },
      },
      now,
    );
    expect(event).toMatchObject({
      id: 'e-7',
      eventId: 'e-7',
      summary: 'Design sync',
      startTime: '2025-06-12T11:00:00Z',
      endTime: '2025-06-12T11:30:00Z',
      meetingLink: 'https://meet/x',
      isCallEvent: true,
      attendeeCount: null,
      metadata: null,
      classification: { isCallEvent: true, confidence: 0.9, meetingLink: 'https://meet/x' },
      recording: { id: 'r1', title: 'Meeting recording' },
      calendarId: null,
      createdAt: null,
    });
    expect(event.classification).not.toHaveProperty('platform');
    expect(event.recording).not.toHaveProperty('duration');
    expect(event.synthetic).toBeUndefined();
  });

  it.each([
    ['a numeric id becomes text', { id: 42 }, '42', false],
    ['no id: calendar and start', { calendarId: 'work', startTime: 'S' }, 'work-S', true],
    ['no id nor calendar: the end', { endTime: 'E' }, 'event-E', true],
    ['nothing at all: the current time', {}, 'event-1700000000000', true],
  ])('%s', (_, raw, id, synthetic) => {
    const event = normalizeCalendarEvent(raw, now);
    expect(event.id).toBe(id);
    expect(event.synthetic === true).toBe(synthetic);
  });

  it('drops a classification or recording it cannot use, and prefers the event’s own flags', () => {
    const event = normalizeCalendarEvent({
      id: 'a',
      summary: 5,
      title: 'Fallback title',
      isCallEvent: false,
      meeting_link: 'https://own',
      classification: { isCallEvent: 'yes', confidence: 1, meetingLink: 'https://other' },
      recording: { id: 12 },
    });
    expect(event).toMatchObject({
      summary: 'Fallback title',
      isCallEvent: false,
      meetingLink: 'https://own',
      classification: null,
      recording: null,
    });
  });

  it('sorts by start, an unreadable start first, and reads a missing list as none', () => {
    const sorted = sortedCalendarEvents([
      { id: 'late', startTime: '2025-06-12T11:00:00Z' },
      { id: 'bad', startTime: 'soon' },
      { id: 'early', startTime: '2025-06-12T08:00:00Z' },
    ]);
    expect(sorted.map((event) => event.id)).toEqual(['bad', 'early', 'late']);
    expect(sortedCalendarEvents(undefined)).toEqual([]);
  });
});
