import { describe, expect, it } from 'vitest';
import { binDuration, deletedOn } from './bin-item';

describe('recycle bin rows', () => {
  it.each([
    [75, '1:15'],
    [3600, '60:00'],
    [59.9, '0:59'],
    [0, null],
    [undefined, null],
  ])('a duration of %s s reads %s', (seconds, text) => expect(binDuration(seconds)).toBe(text));

  it('dates a deletion as month, day and year', () => {
    expect(deletedOn('2026-01-05T12:00:00Z')).toBe('Jan 5, 2026');
  });
});
