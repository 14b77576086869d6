import { afterEach, describe, expect, it, vi } from 'vitest';
import type { TaskCard } from '../../../lib/action-items/types';
import { monthCells, parsePickerValue, formatPickerValue, to24Hour } from './calendar';
import { formatDueDate, localDateTimeToIso, toLocalDateTimeText } from './due-dates';
import { groupByDay, matchesSearch, withinRange } from './task-list';
import { copyTextOf, mailtoLink } from './task-text';

// Time zones are switched through the environment, which the date functions read anew.
afterEach(() => {
  vi.unstubAllEnvs();
});

const card = (fields: Partial<TaskCard>): TaskCard => ({
  id: 'c',
  type: 'create_reminder',
  title: 'T',
  ...fields,
});

describe('day grouping', () => {
  it.each(['America/Los_Angeles', 'Asia/Tokyo', 'UTC'])(
    'a card made at 23:30 local time on 5 January is listed under 5 January in %s',
    (zone) => {
      vi.stubEnv('TZ', zone);
      const lateEvening = new Date(2026, 0, 5, 23, 30).toISOString();
      const nextMorning = new Date(2026, 0, 6, 8, 0).toISOString();
      const groups = groupByDay(
        [
          card({ id: 'late', createdAt: lateEvening }),
          card({ id: 'next', createdAt: nextMorning }),
          card({ id: 'early', createdAt: new Date(2026, 0, 5, 7, 0).toISOString() }),
        ],
        new Date(2026, 0, 6, 12, 0),
      );
      expect(groups.map((group) => [group.heading, group.cards.map((c) => c.id)])).toEqual([
        ['Today, Jan 6', ['next']],
        ['Monday, Jan 5', ['late', 'early']],
      ]);
    },
  );

  it('falls back from created to recorded to due date, and reads zoneless times as UTC', () => {
    vi.stubEnv('TZ', 'UTC');
    const groups = groupByDay(
      [
        card({ id: 'recorded', recordedAt: '2026-02-02 10:00:00' }),
        card({ id: 'due', dueDate: '2026-02-03T10:00:00Z' }),
      ],
      new Date(2026, 5, 1),
    );
    expect(groups.map((group) => group.key)).toEqual(['2026-02-03', '2026-02-02']);
  });

  it('keeps only cards inside a date range, dropping cards without any date', () => {
    const cards = [
      card({ id: 'in', createdAt: '2026-01-05T12:00:00Z' }),
      card({ id: 'out', createdAt: '2026-01-07T12:00:00Z' }),
      card({ id: 'undated' }),
    ];
    const range = { start: '2026-01-05T00:00:00Z', end: '2026-01-05T23:59:59Z' };
    expect(withinRange(cards, range).map((c) => c.id)).toEqual(['in']);
  });
});

describe('search', () => {
  const mail = card({
    type: 'draft_email',
    title: 'Budget follow-up',
    payload: { email: { to: 'bo@example.com', cc: 'cy@example.com', subject: 'Q3 numbers' } },
  });
  it.each([
    ['  BO@example.COM ', true],
    ['cy@', true],
    ['q3 num', true],
    ['follow', true],
    ['invoice', false],
    ['', true],
  ])('"%s" → %s', (query, found) => {
    expect(matchesSearch(mail, query)).toBe(found);
  });
});

describe('mail links and copied text', () => {
  it.each([
    [
      'every part percent-encoded, spaces as %20',
      { to: 'bo@example.com', subject: 'Q3 + Q4 plan', body: 'Hi Bo,\nsee you & bye' },
      'mailto:bo%40example.com?subject=Q3%20%2B%20Q4%20plan&body=Hi%20Bo%2C%0Asee%20you%20%26%20bye',
    ],
    ['no recipient', { cc: 'a@b.c' }, 'mailto:?cc=a%40b.c'],
    ['nothing but the recipient', { to: 'a@b.c' }, 'mailto:a%40b.c'],
  ])('%s', (_name, email, link) => {
    expect(mailtoLink({ payload: { email } })).toBe(link);
  });

  it('has no link without e-mail data', () => {
    expect(mailtoLink({ payload: { message: { body: 'x' } } })).toBeUndefined();
  });

  it.each([
    [
      'an e-mail',
      card({ type: 'draft_email', payload: { email: { to: 'a@b.c', subject: 'S', body: 'B' } } }),
      'To: a@b.c\nSubject: S\n\nB',
    ],
    [
      'an e-mail without body',
      card({ type: 'draft_email', title: 'Mail', payload: { email: { to: 'a@b.c' } } }),
      'Mail',
    ],
    [
      'a message',
      card({ type: 'send_message', payload: { message: { body: 'On my way' } } }),
      'On my way',
    ],
    ['a reminder', card({ title: 'Call Bo' }), 'Call Bo'],
  ])('copies %s', (_name, task, text) => {
    expect(copyTextOf(task)).toBe(text);
  });
});

describe('due dates', () => {
  const now = new Date(2026, 5, 15);
  it.each([
    ['2026-03-03T09:05', 'Mar 3 at 9:05 AM'],
    ['2026-03-03T00:00', 'Mar 3 at 12:00 AM'],
    ['2026-03-03T12:30', 'Mar 3 at 12:30 PM'],
    ['2027-01-09T17:45', 'Jan 9, 2027 at 5:45 PM'],
    ['2026-03-03', 'Mar 3'],
    ['soon', ''],
    ['', ''],
  ])('%s shows as "%s"', (value, text) => {
    expect(formatDueDate(value, now)).toBe(text);
  });

  it('goes from an ISO instant to the local picker text and back', () => {
    vi.stubEnv('TZ', 'America/New_York');
    expect(toLocalDateTimeText('2026-03-03T14:05:00Z')).toBe('2026-03-03T09:05');
    expect(localDateTimeToIso('2026-03-03T09:05')).toBe('2026-03-03T14:05:00.000Z');
    expect(toLocalDateTimeText('next week')).toBe('next week');
    expect(localDateTimeToIso('')).toBeNull();
  });
});

describe('date-time picker', () => {
  it.each([
    ['August 2026 (starts on a Saturday, 31 days)', 2026, 7, 42, { year: 2026, month: 6, day: 26 }],
    ['February 2026 (starts on a Sunday)', 2026, 1, 35, { year: 2026, month: 1, day: 1 }],
    ['March 2026', 2026, 2, 35, { year: 2026, month: 2, day: 1 }],
  ])('%s has %i cells', (_name, year, month, count, first) => {
    const cells = monthCells(year, month);
    expect(cells).toHaveLength(count);
    expect(cells[0]).toMatchObject(first);
    expect(cells.filter((cell) => cell.inMonth)).toHaveLength(
      new Date(year, month + 1, 0).getDate(),
    );
  });

  it.each([
    [12, 'AM', 0, '2026-08-01T00:00'],
    [12, 'PM', 12, '2026-08-01T12:00'],
    [1, 'PM', 13, '2026-08-01T13:00'],
    [11, 'AM', 11, '2026-08-01T11:00'],
  ] as const)('%i:00 %s is hour %i', (hour, meridiem, hour24, value) => {
    expect(to24Hour(hour, meridiem)).toBe(hour24);
    expect(formatPickerValue({ year: 2026, month: 7, day: 1, hour: hour24, minute: 0 })).toBe(
      value,
    );
  });

  it('reads a value without time as midnight and refuses other texts', () => {
    expect(parsePickerValue('2026-08-01')).toEqual({
      year: 2026,
      month: 7,
      day: 1,
      hour: 0,
      minute: 0,
    });
    expect(parsePickerValue('tomorrow')).toBeUndefined();
  });
});
