import { describe, expect, it } from 'vitest';
import type { RecordingDetail } from '../../../lib/recordings/model/types';
import {
  previousMeetingCard,
  previousMeetingsCount,
  previousMeetingsOf,
} from './previous-meetings';

const NOW = new Date('2025-08-01T12:00:00Z');

describe('previous meetings of a series', () => {
  it('leaves out the recording on screen, and anything that is not a meeting', () => {
    const detail = {
      recording: { id: 'current' },
      recurringMeetingSeries: {
        previousMeetings: [{ recordingId: 'current' }, null, 'x', { recordingId: 'old' }],
      },
    } as unknown as RecordingDetail;
    expect(previousMeetingsOf(detail).map((meeting) => meeting.recordingId)).toEqual(['old']);
    expect(previousMeetingsOf({ recording: { id: 'current' } })).toEqual([]);
    const onlyItself = {
      ...detail,
      recurringMeetingSeries: { previousMeetings: [{ recordingId: 'current' }] },
    };
    expect(previousMeetingsOf(onlyItself)).toEqual([]);
  });

  it.each([
    [1, '1 previous meeting'],
    [2, '2 previous meetings'],
  ])('counts %i as "%s"', (count, text) => {
    expect(previousMeetingsCount(count)).toBe(text);
  });

  it('builds each card from the first field present', () => {
    const full = previousMeetingCard(
      {
        recordingId: 'a',
        meetingTitle: 'Planning',
        recordingTitle: 'Planning take 2',
        meetingStartTime: '2025-03-12T09:30:00',
        meetingEndTime: '2025-03-12T10:30:00',
        recordingAt: '2025-03-12T09:32:00',
        summary: 'Done.',
        actionItems: ' One \n\n  Two\n',
      },
      0,
      NOW,
    );
    expect(full).toMatchObject({
      title: 'Planning',
      recordingTitle: 'Planning take 2',
      summary: 'Done.',
      actionItems: ['One', 'Two'],
    });
    expect(full.date).toMatch(/^Mar 12 at /);
    expect(full.ends).toMatch(/^Mar 12 at /);
    expect(full.recorded).toMatch(/^Mar 12 at /);

    const sparse = previousMeetingCard(
      { recordingTitle: 'Same', meetingDate: '2025-03-12' },
      2,
      NOW,
    );
    expect(sparse).toMatchObject({
      title: 'Same',
      date: '2025-03-12',
      ends: null,
      recordingTitle: null,
      recorded: null,
      summary: null,
      actionItems: [],
    });
    expect(previousMeetingCard({}, 2, NOW)).toMatchObject({
      title: 'Previous meeting 3',
      date: 'Unknown date',
    });
  });
});
