import { describe, expect, it } from 'vitest';
import { monthGrid, monthTitle, stepMonth } from './calendar';

describe('the filter calendar', () => {
  it('June 2025: starts on the Sunday before, fills the last week, marks outside days', () => {
    const cells = monthGrid(2025, 5);
    expect(cells).toHaveLength(35);
    expect(cells[0]).toEqual({ date: '2025-06-01', day: 1, inMonth: true });
    expect(cells.at(-1)).toEqual({ date: '2025-07-05', day: 5, inMonth: false });
  });

  it('March 2025 begins with February cells carrying their own dates', () => {
    const cells = monthGrid(2025, 2);
    expect(cells.slice(0, 6).map((c) => c.date)).toEqual([
      '2025-02-23',
      '2025-02-24',
      '2025-02-25',
      '2025-02-26',
      '2025-02-27',
      '2025-02-28',
    ]);
    expect(cells[6]).toEqual({ date: '2025-03-01', day: 1, inMonth: true });
    expect(cells.length % 7).toBe(0);
    expect(cells.at(-1)?.date).toBe('2025-04-05');
  });

  it('a February that fills four whole weeks has no spare cells', () => {
    expect(monthGrid(2026, 1).map((c) => c.inMonth)).toEqual(Array(28).fill(true));
  });

  it('steps across year ends', () => {
    expect(stepMonth(2025, 0, -1)).toEqual({ year: 2024, monthIndex: 11 });
    expect(stepMonth(2024, 11, 1)).toEqual({ year: 2025, monthIndex: 0 });
    expect(monthTitle(2025, 8)).toBe('September 2025');
  });
});
