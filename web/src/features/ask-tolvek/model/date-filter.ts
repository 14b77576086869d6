// The question's time window: the end is always now.
import type { DateFilter } from '../../../lib/chat/ask-tolvek-context';
import type { StreamFilters } from '../api/stream-message';

const DAY_MS = 86_400_000;
const WINDOWS: Partial<Record<DateFilter, number>> = {
  last_week: 7 * DAY_MS,
  last_month: 30 * DAY_MS,
  last_3_months: 90 * DAY_MS,
  last_year: 365 * DAY_MS,
};

export function filtersFor(filter: DateFilter, now = new Date()): StreamFilters | undefined {
  if (filter === 'all_time') return undefined;
  const dateTo = now.toISOString();
  if (filter === 'today') {
    const midnight = new Date(now);
    midnight.setHours(0, 0, 0, 0);
    return { dateFrom: midnight.toISOString(), dateTo };
  }
  return { dateFrom: new Date(now.getTime() - (WINDOWS[filter] ?? 0)).toISOString(), dateTo };
}
