import { describe, expect, it } from 'vitest';
import type { Meeting } from '../../../lib/recordings/cache/meetings';
import { matchCalendarMeeting } from './calendar-match';
import type { DetectedMeetingInfo } from './detected-meeting';

const NOW = Date.parse('2026-03-02T10:00:00Z');
const minutes = (n: number) => new Date(NOW + n * 60_000).toISOString();

function meeting(id: string, start: number, end: number, extra: Partial<Meeting> = {}): Meeting {
  return {
    id,
    summary: id,
    description: null,
    location: null,
    startTime: minutes(start),
    endTime: minutes(end),
    meetingLink: null,
    calendarId: null,
    eventId: null,
    provider: null,
    attendeeCount: null,
    metadata: null,
    classification: null,
    recording: null,
    createdAt: null,
    updatedAt: null,
    ...extra,
  };
}

const meet: DetectedMeetingInfo = {
  platform: 'google_meet',
  platformDisplayName: 'Google Meet',
  url: 'https://meet.google.com/abc-defg-hij',
  source: 'browser',
};

describe('matching a detected meeting with the calendar', () => {
  it.each<[string, Meeting[], string | null]>([
    [
      'a running meeting beats one about to start',
      [
        meeting('soon', 5, 35, { isCallEvent: true }),
        meeting('running', -30, 30, { isCallEvent: true }),
      ],
      'running',
    ],
    [
      'the nearest start wins among meetings that do not run',
      [
        meeting('far', 14, 40, { isCallEvent: true }),
        meeting('near', -3, -1, { isCallEvent: true }),
      ],
      'near',
    ],
    [
      'a meeting more than 15 minutes away is no candidate',
      [meeting('later', 16, 40, { isCallEvent: true })],
      null,
    ],
    [
      'the classification platform is compared in lower case',
      [meeting('by-platform', 2, 30, { classification: { platform: 'Google_Meet' } })],
      'by-platform',
    ],
    [
      'a link contained in the address matches',
      [meeting('by-link', 2, 30, { meetingLink: 'meet.google.com/ABC-defg-hij' })],
      'by-link',
    ],
    [
      'a call event in the classification matches',
      [meeting('by-class', 2, 30, { classification: { isCallEvent: true } })],
      'by-class',
    ],
    [
      'a meeting of another kind does not match',
      [
        meeting('other', 0, 30, {
          classification: { platform: 'zoom' },
          meetingLink: 'https://zoom.us/j/1',
        }),
      ],
      null,
    ],
    ['an empty link matches nothing', [meeting('empty-link', 0, 30, { meetingLink: '' })], null],
    [
      'unreadable times are skipped',
      [meeting('bad', 0, 30, { isCallEvent: true, startTime: 'soon' })],
      null,
    ],
  ])('%s', (_, meetings, expected) => {
    expect(matchCalendarMeeting(meetings, meet, NOW)?.id ?? null).toBe(expected);
  });
});
