import { beforeEach, describe, expect, it } from 'vitest';
import { callAs, useStandinPerFile } from './test-client.ts';

const stand = useStandinPerFile();
let ada: string;
beforeEach(async () => {
  ada = await stand.control.issueToken('user-ada');
});

const call = (method: string, path: string, body?: unknown) => callAs(stand.origin, ada, method, path, body);
const PLANNING = '5b1f0c2e-8d4a-4f7e-9c3b-2a6d1e0f4b71';

describe('recording edits', () => {
  it.each([
    ['own path', `/api/v1/recordings/${PLANNING}`],
    ['organisation path', `/api/v1/organization/org-north/recordings/${PLANNING}`],
  ])('takes any of title, description and calendar link by the %s, and refuses a blank title', async (_, path) => {
    const edited = await call('PUT', path, { title: 'Q3 planning', description: null });
    expect(edited.status).toBe(200);
    expect(edited.body.data).toMatchObject({ title: 'Q3 planning', description: null });

    expect((await call('PUT', path, { calendar_event_id: 'evt-planning' })).status).toBe(200);
    const linked = await call('GET', `${path}?include=all`);
    expect(linked.body.data.recording).toMatchObject({ title: 'Q3 planning', calendarEventId: 'evt-planning' });
    expect(linked.body.data.calendarEvent).toMatchObject({ id: 'evt-planning', summary: 'Quarterly planning' });

    for (const body of [{ title: '  ' }, { description: 4 }, { calendar_event_id: '' }, {}]) {
      expect((await call('PUT', path, body)).status).toBe(400);
    }
    expect((await call('PUT', path, { calendar_event_id: null })).status).toBe(200);
    const unlinked = await call('GET', `${path}?include=all`);
    expect(unlinked.body.data).toMatchObject({ recording: { calendarEventId: null }, calendarEvent: null });
  });
});

describe('calendar events', () => {
  it('lists the events that start within the range, and refuses an unreadable one', async () => {
    const found = await call(
      'GET',
      '/api/v1/calendar/events/by-range?from=2025-06-12T06:30:00.000Z&to=2025-06-12T12:30:00.000Z&includeAll=true&provider=all',
    );
    expect(found.status).toBe(200);
    expect(
      found.body.events.map((event: { summary?: string; title?: string }) => event.summary ?? event.title),
    ).toEqual(['Quarterly planning', 'Design sync', 'Team standup']);
    expect((await call('GET', '/api/v1/calendar/events/by-range?from=soon&to=later')).status).toBe(400);
  });
});

describe('summary markdown', () => {
  it('keeps the text where the version keeps its summary, and 404 for an unknown version', async () => {
    expect((await call('PATCH', '/api/v1/summarize/sum-1/markdown', { markdown: '## Edited' })).status).toBe(200);
    const detail = await call('GET', `/api/v1/recordings/${PLANNING}?include=all`);
    expect(detail.body.data.summarizations['sum-1'].v2.summary).toEqual({ markdown: '## Edited' });
    expect((await call('PATCH', '/api/v1/summarize/sum-1/markdown', { markdown: 5 })).status).toBe(400);
    expect((await call('PATCH', '/api/v1/summarize/nope/markdown', { markdown: 'x' })).status).toBe(404);
  });
});
