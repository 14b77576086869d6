import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { StandinControl, startStandin } from './harness.ts';
import { createStandin, type Standin } from './server.ts';

let standin: Standin;
let origin: string;
let control: StandinControl;

beforeAll(async () => {
  standin = createStandin();
  origin = await standin.listen(0);
  control = new StandinControl(origin);
});
afterAll(() => standin.close());
beforeEach(() => control.reset());

const get = (path: string, token?: string) =>
  fetch(origin + path, { headers: token ? { Authorization: `Bearer ${token}` } : {} });

describe('bearer tokens on the service API', () => {
  it.each([
    { name: 'no header', header: undefined },
    { name: 'an unknown token', header: 'Bearer standin.user-ada.forged' },
    { name: 'another scheme', header: 'Basic dXNlcjpwYXNz' },
  ])('answers 401 for $name', async ({ header }) => {
    const response = await fetch(`${origin}/api/v1/organization/current`, {
      headers: header ? { Authorization: header } : {},
    });
    expect(response.status).toBe(401);
    expect(await response.json()).toEqual({ error: 'Unauthorized' });
  });

  it('refuses a token once it is revoked or expired', async () => {
    const revoked = await control.issueToken('user-ada');
    const expiring = await control.issueToken('user-ada', 30);
    expect((await get('/api/v1/organization/current', revoked)).status).toBe(200);
    await control.revokeTokens(revoked);
    await new Promise((resolve) => setTimeout(resolve, 40));
    expect((await get('/api/v1/organization/current', revoked)).status).toBe(401);
    expect((await get('/api/v1/organization/current', expiring)).status).toBe(401);
  });

  it("answers with the token owner's organisation", async () => {
    const ada = (await (await get('/api/v1/organization/current', await control.issueToken('user-ada'))).json()) as {
      organization: unknown;
    };
    const nobody = await (await get('/api/v1/organization/current', await control.issueToken('user-x'))).json();
    expect(ada.organization).toEqual({ id: 'org-north', name: 'North Studio', role: 'owner' });
    expect(nobody).toEqual({ organization: null, members: [], invites: [] });
  });
});

describe('faults', () => {
  it('answers an injected status for the given number of requests, then the route', async () => {
    const token = await control.issueToken('user-ada');
    await control.fault({ path: '/api/v1/organization/current', status: 500, body: 'boom', times: 1 });
    const first = await get('/api/v1/organization/current', token);
    expect([first.status, await first.text()]).toEqual([500, 'boom']);
    expect((await get('/api/v1/organization/current', token)).status).toBe(200);
  });

  it('matches a path prefix and a method', async () => {
    await control.fault({ method: 'POST', path: '/api/v1/*', status: 503 });
    expect((await fetch(`${origin}/api/v1/anything`, { method: 'POST' })).status).toBe(503);
    expect((await get('/api/v1/organization/current')).status).toBe(401);
  });

  it('drops the connection', async () => {
    await control.fault({ path: '/api/v1/organization/current', drop: true });
    await expect(get('/api/v1/organization/current')).rejects.toThrow();
  });

  it('stalls a request until the faults are cleared', async () => {
    await control.fault({ path: '/api/v1/organization/current', stall: true });
    let settled = false;
    const pending = get('/api/v1/organization/current').finally(() => (settled = true));
    await new Promise((resolve) => setTimeout(resolve, 100));
    expect(settled).toBe(false);
    await control.clearFaults();
    await expect(pending).rejects.toThrow();
  });

  it('holds a request until the faults are cleared, then answers it as usual', async () => {
    await control.fault({ path: '/updates/latest-linux-x86_64.json', hold: true });
    let settled = false;
    const pending = get('/updates/latest-linux-x86_64.json').finally(() => (settled = true));
    await vi.waitFor(async () =>
      expect(await control.requests({ path: '/updates/latest-linux-x86_64.json' })).toHaveLength(1),
    );
    expect(settled).toBe(false);
    await control.clearFaults();
    expect((await pending).status).toBe(204);
  });

  it('delays the answer', async () => {
    await control.fault({ path: '/updates/latest-linux-x86_64.json', delayMs: 150 });
    const started = Date.now();
    expect((await get('/updates/latest-linux-x86_64.json')).status).toBe(204);
    expect(Date.now() - started).toBeGreaterThanOrEqual(140);
  });
});

describe('request log', () => {
  it('records method, path, query, headers and body of service requests, not of control calls', async () => {
    await fetch(`${origin}/api/v1/things?limit=2`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', 'X-Probe': 'yes' },
      body: JSON.stringify({ a: 1 }),
    });
    await control.issueToken('user-ada');
    const log = await control.requests();
    expect(log).toHaveLength(1);
    expect(log[0]).toMatchObject({
      method: 'POST',
      path: '/api/v1/things',
      query: { limit: '2' },
      body: { a: 1 },
      bodyEncoding: 'json',
    });
    expect(log[0].headers['x-probe']).toBe('yes');
  });
});

describe('signed storage', () => {
  it('takes a PUT and serves a GET through signed URLs', async () => {
    const put = await control.signStorageUrl('audio/rec-1.wav', 'PUT');
    expect(
      (await fetch(put, { method: 'PUT', body: 'RIFF-data', headers: { 'Content-Type': 'audio/wav' } })).status,
    ).toBe(200);
    const got = await fetch(await control.signStorageUrl('audio/rec-1.wav', 'GET'));
    expect([got.status, got.headers.get('content-type'), await got.text()]).toEqual([200, 'audio/wav', 'RIFF-data']);
  });

  it.each([
    {
      name: 'a changed signature',
      mangle: (url: URL) => url.searchParams.set('signature', '0'.repeat(64)),
      error: 'Signature does not match',
    },
    {
      name: 'a longer expiry',
      mangle: (url: URL) => url.searchParams.set('expires', String(Date.now() + 1e9)),
      error: 'Signature does not match',
    },
    {
      name: 'another key',
      mangle: (url: URL) => (url.pathname = '/storage/audio/other.wav'),
      error: 'Signature does not match',
    },
    {
      name: 'a PUT link used for GET',
      mangle: (url: URL) => url.searchParams.set('method', 'GET'),
      error: 'Signature does not match',
    },
  ])('refuses $name', async ({ mangle, error }) => {
    await fetch(await control.signStorageUrl('audio/rec-1.wav', 'PUT'), { method: 'PUT', body: 'x' });
    const url = new URL(await control.signStorageUrl('audio/rec-1.wav', 'PUT'));
    mangle(url);
    const response = await fetch(url, {
      method: url.searchParams.get('method') === 'GET' ? 'GET' : 'PUT',
      body: url.searchParams.get('method') === 'GET' ? undefined : 'y',
    });
    expect([response.status, ((await response.json()) as { error: string }).error]).toEqual([403, error]);
  });

  it('refuses an expired link', async () => {
    const url = await control.signStorageUrl('audio/rec-1.wav', 'PUT', 10);
    await new Promise((resolve) => setTimeout(resolve, 20));
    const response = await fetch(url, { method: 'PUT', body: 'x' });
    expect([response.status, ((await response.json()) as { error: string }).error]).toEqual([
      403,
      'Request has expired',
    ]);
  });
});

describe('update host', () => {
  it('answers 204 without an update and the manifest with one', async () => {
    expect((await get('/updates/latest-linux-x86_64.json')).status).toBe(204);
    const manifest = { version: '0.4.0', notes: 'Faster', pub_date: '2025-01-01T00:00:00Z', platforms: {} };
    await control.setFixture('updates', { 'linux-x86_64': manifest });
    expect(await (await get('/updates/latest-linux-x86_64.json')).json()).toEqual(manifest);
    expect((await get('/updates/latest-linux-aarch64.json')).status).toBe(204);
  });
});

describe('as a process', () => {
  it('starts two at once on free ports and stops them', async () => {
    const [a, b] = await Promise.all([startStandin(), startStandin()]);
    try {
      expect(a.origin).not.toBe(b.origin);
      expect(await (await fetch(`${a.origin}/__control/health`)).json()).toEqual({ ok: true });
    } finally {
      await Promise.all([a.stop(), b.stop()]);
    }
    await expect(fetch(`${a.origin}/__control/health`)).rejects.toThrow();
  }, 30_000);
});
