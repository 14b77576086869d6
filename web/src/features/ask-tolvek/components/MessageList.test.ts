import { describe, expect, it } from 'vitest';
import { visibleRange } from './MessageList';

// Ten rows of 100 px: tops 0, 100, ..., 900.
const heights = Array.from({ length: 10 }, () => 100);
const tops = heights.map((_, index) => index * 100);

describe('visibleRange', () => {
  it.each([
    { from: -400, to: 450, range: [0, 6] },
    { from: 250, to: 420, range: [2, 6] },
    { from: 299, to: 300, range: [2, 4] },
    { from: 950, to: 2000, range: [9, 10] },
    { from: 2000, to: 2500, range: [10, 10] },
  ])('rows for $from..$to', ({ from, to, range }) => {
    expect(visibleRange(tops, heights, from, to)).toEqual(range);
  });
});
