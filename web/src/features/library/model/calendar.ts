// The month grid of the filter's calendar: whole weeks from Sunday, each cell with its own date.
import { MONTH_NAMES } from '../../../lib/month-names';

export interface CalendarCell {
  /** YYYY-MM-DD. */
  date: string;
  day: number;
  inMonth: boolean;
}

export const WEEKDAY_LABELS = ['Su', 'Mo', 'Tu', 'We', 'Th', 'Fr', 'Sa'] as const;

const pad = (value: number) => String(value).padStart(2, '0');

export function dateKey(year: number, monthIndex: number, day: number): string {
  const date = new Date(year, monthIndex, day);
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}

export function monthTitle(year: number, monthIndex: number): string {
  return `${MONTH_NAMES[monthIndex]} ${year}`;
}

/** The month before or after, across year ends. */
export function stepMonth(year: number, monthIndex: number, step: -1 | 1) {
  const date = new Date(year, monthIndex + step, 1);
  return { year: date.getFullYear(), monthIndex: date.getMonth() };
}

export function monthGrid(year: number, monthIndex: number): CalendarCell[] {
  const leading = new Date(year, monthIndex, 1).getDay();
  const days = new Date(year, monthIndex + 1, 0).getDate();
  const total = Math.ceil((leading + days) / 7) * 7;
  const cells: CalendarCell[] = [];
  for (let offset = -leading; offset < total - leading; offset++) {
    const date = new Date(year, monthIndex, 1 + offset);
    cells.push({
      date: dateKey(date.getFullYear(), date.getMonth(), date.getDate()),
      day: date.getDate(),
      inMonth: date.getMonth() === monthIndex,
    });
  }
  return cells;
}
