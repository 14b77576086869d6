// The user's calendar events (fixture "calendar": uid → events) between two times.
import type { Router } from '../router.ts';
import { error, json } from '../http.ts';
import { fixture } from '../state.ts';

export function registerCalendar(router: Router): void {
  router.get('/api/v1/calendar/events/by-range', ({ req, res, state }) => {
    const from = Date.parse(req.query.get('from') ?? '');
    const to = Date.parse(req.query.get('to') ?? '');
    if (Number.isNaN(from) || Number.isNaN(to) || from > to)
      return error(res, 400, 'from and to must be ISO times, from before to');
    const events = fixture<Record<string, { startTime?: string; start_time?: string }[]>>(state, 'calendar')[req.uid!];
    const inRange = (events ?? []).filter((event) => {
      const start = Date.parse(event.startTime ?? event.start_time ?? '');
      return start >= from && start <= to;
    });
    json(res, 200, { events: inRange });
  });
}
