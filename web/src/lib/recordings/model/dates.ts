// Dates, times and durations as the library shows them (en-US forms, local time).
import { SHORT_MONTH_NAMES as MONTHS } from '../../month-names';

const WEEKDAYS = ['SUNDAY', 'MONDAY', 'TUESDAY', 'WEDNESDAY', 'THURSDAY', 'FRIDAY', 'SATURDAY'];

export type DateInput = string | number | Date | null | undefined;

// A trailing zone: "Z", or an offset such as "+02:00", "-0500" after a time.
const ZONE = /(?:Z|[+-]\d{2}(?::?\d{2})?)$/i;

/**
 * The service sends some timestamps without a zone ("2025-01-05 14:07:00"): those are UTC.
 * A text that cannot be read gives none, like an empty one.
 */
export function parseServiceDate(value: DateInput): Date | undefined {
  if (value === null || value === undefined || value === '') return undefined;
  if (value instanceof Date) return value;
  let date: Date;
  if (typeof value === 'number') {
    date = new Date(value);
  } else {
    const text = value.trim();
    const hasTime = /\d[T ]\d/.test(text);
    date = new Date(hasTime && !ZONE.test(text) ? `${text.replace(' ', 'T')}Z` : text);
  }
  return Number.isNaN(date.getTime()) ? undefined : date;
}

const pad = (value: number) => String(value).padStart(2, '0');

function clockTime(date: Date): { hour: number; minute: string; meridiem: 'AM' | 'PM' } {
  const hours = date.getHours();
  return {
    hour: hours % 12 || 12,
    minute: pad(date.getMinutes()),
    meridiem: hours < 12 ? 'AM' : 'PM',
  };
}

/** Local date as YYYY-MM-DD. */
export function formatDateKey(value: DateInput): string {
  const date = parseServiceDate(value);
  if (!date) return '';
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}

/** "Jan 5, 2025". */
export function formatShortDate(value: DateInput): string {
  const date = parseServiceDate(value);
  if (!date) return '';
  return `${MONTHS[date.getMonth()]} ${date.getDate()}, ${date.getFullYear()}`;
}

/** "Jan 5 at 3:07 PM" this year, "Jan 5, 2024 at 3:07 PM" otherwise. */
export function formatDateTime(value: DateInput, now: Date = new Date()): string {
  const date = parseServiceDate(value);
  if (!date) return '';
  const year = date.getFullYear() === now.getFullYear() ? '' : `, ${date.getFullYear()}`;
  const { hour, minute, meridiem } = clockTime(date);
  return `${MONTHS[date.getMonth()]} ${date.getDate()}${year} at ${hour}:${minute} ${meridiem}`;
}

/** "3:07 pm". */
export function formatTimeOfDay(value: DateInput): string {
  const date = parseServiceDate(value);
  if (!date) return '';
  const { hour, minute, meridiem } = clockTime(date);
  return `${hour}:${minute} ${meridiem.toLowerCase()}`;
}

/** "1 hr 5 min", "2 hr", "12 min", "45 secs"; empty for nothing, 0 or less. */
export function formatDurationWords(seconds: number | null | undefined): string {
  if (seconds === null || seconds === undefined || !(seconds > 0)) return '';
  const hours = Math.floor(seconds / 3600);
  const minutes = Math.floor((seconds % 3600) / 60);
  const secs = Math.floor(seconds % 60);
  if (hours > 0) return minutes > 0 ? `${hours} hr ${minutes} min` : `${hours} hr`;
  if (minutes > 0) return `${minutes} min`;
  return `${secs} secs`;
}

/** Minutes (not padded, unbounded) and two-digit seconds: 4503 gives "75:03". */
export function formatClockSeconds(seconds: number | null | undefined): string | undefined {
  if (typeof seconds !== 'number' || Number.isNaN(seconds)) return undefined;
  const total = Math.max(0, Math.round(seconds));
  return `${Math.floor(total / 60)}:${pad(total % 60)}`;
}

/** Two-digit minutes and seconds of whole seconds: 65000 gives "01:05". */
export function formatClockMillis(milliseconds: number): string {
  const total = Math.max(0, Math.floor(milliseconds / 1000));
  return `${pad(Math.floor(total / 60))}:${pad(total % 60)}`;
}

export interface DayHeader {
  dayName: string;
  restOfDate: string;
}

/** {dayName "TODAY" or "MONDAY", restOfDate "JAN 5"}, or an empty text. */
export function formatDayHeader(value: DateInput, now: Date = new Date()): DayHeader | '' {
  const date = parseServiceDate(value);
  if (!date) return '';
  const today =
    date.getFullYear() === now.getFullYear() &&
    date.getMonth() === now.getMonth() &&
    date.getDate() === now.getDate();
  return {
    dayName: today ? 'TODAY' : (WEEKDAYS[date.getDay()] ?? ''),
    restOfDate: `${MONTHS[date.getMonth()]} ${date.getDate()}`.toUpperCase(),
  };
}
