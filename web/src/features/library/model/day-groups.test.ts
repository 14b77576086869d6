import { afterEach, describe, expect, it, vi } from 'vitest';
import { dayGroupRows, highlightParts } from './day-groups';

// The local time zone follows TZ, read afresh by the runtime when it changes.
afterEach(() => vi.unstubAllEnvs());

const labels = (rows: ReturnType<typeof dayGroupRows>) =>
  rows.map((row) => (row.kind === 'day' ? `# ${row.label}` : row.recording.id));

describe('day groups', () => {
  const recordings = [
    { id: 'before-midnight-utc', recordingAt: '2025-06-10T23:30:00Z' },
    { id: 'after-midnight-utc', recordingAt: '2025-06-11T00:30:00Z' },
    { id: 'undated' },
  ];
  it.each([
    [
      'UTC',
      [
        '# WEDNESDAY, JUN 11',
        'after-midnight-utc',
        '# TUESDAY, JUN 10',
        'before-midnight-utc',
        '# ',
        'undated',
      ],
    ],
    [
      'America/New_York',
      ['# TUESDAY, JUN 10', 'after-midnight-utc', 'before-midnight-utc', '# ', 'undated'],
    ],
    [
      'Asia/Tokyo',
      ['# WEDNESDAY, JUN 11', 'after-midnight-utc', 'before-midnight-utc', '# ', 'undated'],
    ],
  ])('in %s the local calendar day decides', (tz, expected) => {
    vi.stubEnv('TZ', tz);
    expect(labels(dayGroupRows(recordings, new Date('2025-07-01T12:00:00Z')))).toEqual(expected);
  });

  it('calls the current day TODAY', () => {
    vi.stubEnv('TZ', 'UTC');
    const rows = dayGroupRows(
      [{ id: 'r', recordingAt: '2025-06-10T08:00:00Z' }],
      new Date('2025-06-10T20:00:00Z'),
    );
    expect(labels(rows)).toEqual(['# TODAY, JUN 10', 'r']);
  });

  it('highlights every literal, case-insensitive match of the search', () => {
    expect(highlightParts('Plan (a) the PLAN', 'plan')).toEqual([
      { text: 'Plan', match: true },
      { text: ' (a) the ', match: false },
      { text: 'PLAN', match: true },
    ]);
    expect(highlightParts('a.b', '.')).toEqual([
      { text: 'a', match: false },
      { text: '.', match: true },
      { text: 'b', match: false },
    ]);
  });
});
