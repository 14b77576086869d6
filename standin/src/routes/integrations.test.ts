import { beforeEach, describe, expect, it } from 'vitest';
import { callAs, useStandinPerFile } from './test-client.ts';

const stand = useStandinPerFile();
let ada: string;
let ben: string;
beforeEach(async () => {
  ada = await stand.control.issueToken('user-ada');
  ben = await stand.control.issueToken('user-ben');
});

const call = (method: string, path: string, body?: unknown, token = ada) =>
  callAs(stand.origin, token, method, path, body);

/** Starts a connect and approves it on the service's page; gives the code and state it sent back. */
async function authorize(provider: string, appOrigin = 'http://localhost:5173') {
  const started = await call(
    'GET',
    `/api/v2/integrations/${provider}/oauth-state?platform=web&origin=${encodeURIComponent(appOrigin)}`,
  );
  expect(started.status).toBe(200);
  const { state, client_id, redirect_uri } = started.body['data'];
  const page = new URL(`${stand.origin}/oauth/${provider}/authorize`);
  page.search = new URLSearchParams({ client_id, state, redirect_uri, response_type: 'code' }).toString();
  const answer = await fetch(page, { redirect: 'manual' });
  expect(answer.status).toBe(302);
  const back = new URL(answer.headers.get('location')!);
  expect(back.origin + back.pathname).toBe(`${appOrigin}/oauth/callback`);
  return { code: back.searchParams.get('code')!, state: back.searchParams.get('state')!, redirect_uri };
}

describe('integrations', () => {
  it('connects through the authorisation page, once, and names the provider in the state', async () => {
    const { code, state, redirect_uri } = await authorize('todoist');
    expect(JSON.parse(Buffer.from(state.split('.')[0], 'base64url').toString())).toEqual({
      provider: 'todoist',
      origin: 'http://localhost:5173',
      platform: 'web',
    });
    expect(
      (await call('POST', '/api/v2/integrations/todoist/exchange-code', { code, state, redirect_uri })).status,
    ).toBe(200);
    const status = await call('GET', '/api/v2/integrations/todoist/status');
    expect(status.body['data']).toMatchObject({ connected: true, accounts: [{ email: 'ada@example.com' }] });
    expect((await call('POST', '/api/v2/integrations/todoist/exchange-code', { code, state })).status).toBe(400);
  });

  it.each([
    ['another state', (c: { code: string; state: string }) => ({ code: c.code, state: 'forged.state' }), ada],
    ['another user', (c: { code: string; state: string }) => c, undefined],
    [
      'another redirect address',
      (c: { code: string; state: string }) => ({ ...c, redirect_uri: 'https://evil.example/cb' }),
      ada,
    ],
  ])('refuses a code with %s', async (_name, alter, token) => {
    const issued = await authorize('linear');
    const answer = await call('POST', '/api/v2/integrations/linear/exchange-code', alter(issued), token ?? ben);
    expect(answer.status).toBe(400);
    expect((await call('GET', '/api/v2/integrations/linear/status')).body['data'].connected).toBe(false);
  });

  it('answers 503 for a service without a client, and exports only to connected ones', async () => {
    const store = await stand.control.fixture<Record<string, any>>('integrations');
    delete store['clients'].clickup;
    await stand.control.setFixture('integrations', store);
    expect(await call('GET', '/api/v2/integrations/clickup/oauth-state?platform=desktop')).toEqual({
      status: 503,
      body: { error: 'ClickUp integration is not configured' },
    });
    expect((await call('POST', '/api/v2/integrations/ticktick/export', { action_item_ids: ['a'] })).body).toEqual({
      error: 'TickTick is not connected',
    });
  });
});

describe('action items', () => {
  it('leaves completed tasks out, narrows to a recording, and clears a due date given as null', async () => {
    const ids = async (query = '') =>
      (await call('GET', `/api/v1/global-action-items/hierarchy?limit=500${query}`)).body['data'].flatMap(
        (group: { subtasks: { id: string }[] }) => group.subtasks.map((task) => task.id),
      );
    expect(await ids()).toHaveLength(4);
    await call('PATCH', '/api/v1/global-action-items/task-email-budget/complete', {});
    expect(await ids()).not.toContain('task-email-budget');
    expect(await ids('&recordingId=daily-highlights-2025-06-09')).toEqual(['task-message-cy']);
    const cleared = await call('PATCH', '/api/v1/global-action-items/task-reminder-deck', { dueDate: null });
    expect(cleared.body['data'].dueDate).toBeNull();
    await call('DELETE', '/api/v1/global-action-items/task-message-cy');
    expect(await ids('&recordingId=daily-highlights-2025-06-09')).toEqual([]);
  });
});
