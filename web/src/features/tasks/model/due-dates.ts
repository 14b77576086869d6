// Due dates as the task screens read and show them. A due time the service or the picker
// wrote without a zone is the user's own wall-clock time, so it is read as local time; a
// date without a time is a calendar day (read as UTC it would show the day before west of
// Greenwich).
import { parseServiceDate } from '../../../lib/recordings/model/dates';
import { SHORT_MONTH_NAMES as MONTHS } from '../../../lib/month-names';

const ZONE = /(?:Z|[+-]\d{2}(?::?\d{2})?)$/i;
const LOCAL_DATE_TIME = /^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:\.\d+)?)?)?$/;

const pad = (value: number) => String(value).padStart(2, '0');

export interface DueValue {
  date: Date;
  hasTime: boolean;
}

export function readDueValue(value: string | null | undefined): DueValue | undefined {
  const text = value?.trim();
  if (!text) return undefined;
  const local = ZONE.test(text) ? null : LOCAL_DATE_TIME.exec(text);
  if (local) {
    const [, year, month, day, hour, minute, second] = local;
    const date = new Date(
      Number(year),
      Number(month) - 1,
      Number(day),
      Number(hour ?? 0),
      Number(minute ?? 0),
      Number(second ?? 0),
    );
    return Number.isNaN(date.getTime()) ? undefined : { date, hasTime: hour !== undefined };
  }
  const date = parseServiceDate(text);
  return date ? { date, hasTime: /\d[T ]\d/.test(text) } : undefined;
}

/** "Mar 3", "Mar 3, 2027", "Mar 3 at 9:05 AM"; empty when the value cannot be read. */
export function formatDueDate(value: string | null | undefined, now: Date = new Date()): string {
  const due = readDueValue(value);
  if (!due) return '';
  const { date } = due;
  const year = date.getFullYear() === now.getFullYear() ? '' : `, ${date.getFullYear()}`;
  const day = `${MONTHS[date.getMonth()]} ${date.getDate()}${year}`;
  if (!due.hasTime) return day;
  const hours = date.getHours();
  const meridiem = hours < 12 ? 'AM' : 'PM';
  return `${day} at ${hours % 12 || 12}:${pad(date.getMinutes())} ${meridiem}`;
}

/** A local "YYYY-MM-DDTHH:MM" for the picker; a value that cannot be read stays as it is. */
export function toLocalDateTimeText(value: string | null | undefined): string {
  if (!value) return '';
  const due = readDueValue(value);
  if (!due) return value;
  const { date } = due;
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}T${pad(
    date.getHours(),
  )}:${pad(date.getMinutes())}`;
}

/** The picker's local value as an ISO instant for the service; null when cleared or unreadable. */
export function localDateTimeToIso(value: string): string | null {
  const due = readDueValue(value);
  return due ? due.date.toISOString() : null;
}
