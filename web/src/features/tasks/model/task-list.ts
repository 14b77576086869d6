// From the hierarchy to what the list shows: cards, narrowed to a date range and a search,
// grouped by the local calendar day they belong to, newest first.
import { cardTimeText, toTaskCard } from '../../../lib/action-items/task-card';
import type { ActionItemGroup, TaskCard } from '../../../lib/action-items/types';
import { formatDateKey, parseServiceDate } from '../../../lib/recordings/model/dates';
import { SHORT_MONTH_NAMES as MONTHS } from '../../../lib/month-names';

const WEEKDAYS = ['Sunday', 'Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday', 'Saturday'];

export interface DateRange {
  start: Date | string;
  end: Date | string;
}

export interface DayGroup {
  /** Local YYYY-MM-DD. */
  key: string;
  heading: string;
  cards: TaskCard[];
}

/** Milliseconds of the card's time; 0 when it has none. */
export function cardTime(card: TaskCard): number {
  return parseServiceDate(cardTimeText(card))?.getTime() ?? 0;
}

export function buildCards(
  groups: readonly ActionItemGroup[],
  meetingTitleOf?: (recordingId: string) => string | null | undefined,
): TaskCard[] {
  return groups.flatMap((group) => group.subtasks.map((item) => toTaskCard(item, meetingTitleOf)));
}

export function withinRange(cards: TaskCard[], range: DateRange): TaskCard[] {
  const start = parseServiceDate(range.start)?.getTime() ?? -Infinity;
  const end = parseServiceDate(range.end)?.getTime() ?? Infinity;
  return cards.filter((card) => {
    const time = parseServiceDate(cardTimeText(card))?.getTime();
    return time !== undefined && time >= start && time <= end;
  });
}

export function matchesSearch(card: TaskCard, query: string): boolean {
  const needle = query.trim().toLowerCase();
  if (!needle) return true;
  const { email, message } = card.payload ?? {};
  const haystack = [card.title, card.preview, email?.subject, email?.to, message?.to, email?.cc]
    .filter((part): part is string => typeof part === 'string' && part.length > 0)
    .join(' ')
    .toLowerCase();
  return haystack.includes(needle);
}

export function newestFirst(cards: TaskCard[]): TaskCard[] {
  return [...cards].sort((a, b) => cardTime(b) - cardTime(a));
}

/** "Today, Jan 5" or "Monday, Jan 5" for a local YYYY-MM-DD. */
export function dayHeading(key: string, now: Date = new Date()): string {
  const [year, month, day] = key.split('-').map(Number) as [number, number, number];
  const date = new Date(year, month - 1, day);
  const today =
    date.getFullYear() === now.getFullYear() &&
    date.getMonth() === now.getMonth() &&
    date.getDate() === now.getDate();
  const name = today ? 'Today' : WEEKDAYS[date.getDay()];
  return `${name}, ${MONTHS[date.getMonth()]} ${date.getDate()}`;
}

export function groupByDay(cards: TaskCard[], now: Date = new Date()): DayGroup[] {
  const byKey = new Map<string, TaskCard[]>();
  for (const card of cards) {
    const key = formatDateKey(cardTimeText(card) ?? now) || formatDateKey(now);
    const list = byKey.get(key) ?? [];
    list.push(card);
    byKey.set(key, list);
  }
  return [...byKey.entries()]
    .sort(([a], [b]) => (a < b ? 1 : a > b ? -1 : 0))
    .map(([key, list]) => ({ key, heading: dayHeading(key, now), cards: newestFirst(list) }));
}
