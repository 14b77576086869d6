// The date-time picker's month grid and 12-hour clock.

export interface CalendarDay {
  year: number;
  /** 0 to 11. */
  month: number;
  day: number;
  inMonth: boolean;
}

export interface PickerParts {
  year: number;
  month: number;
  day: number;
  hour: number;
  minute: number;
}

const pad = (value: number) => String(value).padStart(2, '0');

/** Weeks from Sunday: the previous month's tail, the month, the next month's head; 35 cells, or 42 when the month needs them. */
export function monthCells(year: number, month: number): CalendarDay[] {
  const lead = new Date(year, month, 1).getDay();
  const length = new Date(year, month + 1, 0).getDate();
  const total = lead + length <= 35 ? 35 : 42;
  const cells: CalendarDay[] = [];
  for (let index = 0; index < total; index++) {
    const date = new Date(year, month, index - lead + 1);
    cells.push({
      year: date.getFullYear(),
      month: date.getMonth(),
      day: date.getDate(),
      inMonth: date.getMonth() === month && date.getFullYear() === year,
    });
  }
  return cells;
}

export type Meridiem = 'AM' | 'PM';

/** 12 AM is hour 0, 12 PM is 12, other PM hours add 12. */
export function to24Hour(hour12: number, meridiem: Meridiem): number {
  const base = hour12 % 12;
  return meridiem === 'PM' ? base + 12 : base;
}

export function to12Hour(hour24: number): { hour: number; meridiem: Meridiem } {
  return { hour: hour24 % 12 || 12, meridiem: hour24 < 12 ? 'AM' : 'PM' };
}

/** "YYYY-MM-DDTHH:MM", or "YYYY-MM-DD" read as midnight; undefined for anything else. */
export function parsePickerValue(value: string): PickerParts | undefined {
  const match = /^(\d{4})-(\d{2})-(\d{2})(?:T(\d{2}):(\d{2}))?$/.exec(value.trim());
  if (!match) return undefined;
  const [, year, month, day, hour, minute] = match;
  return {
    year: Number(year),
    month: Number(month) - 1,
    day: Number(day),
    hour: Number(hour ?? 0),
    minute: Number(minute ?? 0),
  };
}

export function formatPickerValue({ year, month, day, hour, minute }: PickerParts): string {
  return `${year}-${pad(month + 1)}-${pad(day)}T${pad(hour)}:${pad(minute)}`;
}
