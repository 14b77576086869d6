import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { IdentityProvider, IdentityUser } from '../identity';
import { createFakeIdentity } from '../../test/fake-identity';
import {
  NetworkRequester,
  NetworkRequesterError,
  NotSignedInAsError,
  TOKEN_LIFETIME_MS,
} from './network-requester';

type Reply = { status: number; body?: string } | Error;

function setup(options: { replies?: Reply[]; signedIn?: boolean; tokens?: string[] } = {}) {
  const replies = [...(options.replies ?? [])];
  const calls: { url: string; init: RequestInit }[] = [];
  const transport = vi.fn((url: string, init: RequestInit) => {
    calls.push({ url, init });
    const reply = replies.shift() ?? { status: 200, body: '{}' };
    if (reply instanceof Error) return Promise.reject(reply);
    const bodiless = reply.status === 204;
    return Promise.resolve(
      new Response(bodiless ? null : (reply.body ?? ''), { status: reply.status }),
    );
  });
  const tokens = [...(options.tokens ?? ['token-1', 'token-2', 'token-3'])];
  const getIdToken = vi.fn(() => Promise.resolve(tokens.shift() ?? 'token-last'));
  const user: IdentityUser = {
    uid: 'user-ada',
    email: 'ada@example.com',
    displayName: 'Ada',
    photoURL: null,
    providerIds: ['google.com'],
    getIdToken,
  };
  let current: IdentityUser | null = options.signedIn === false ? null : user;
  const identity: IdentityProvider = {
    ...createFakeIdentity().provider,
    currentUser: () => current,
  };
  /** Another user (with tokens of their own), or nobody, is signed in from now on. */
  const switchTo = (uid: string | null) => {
    current =
      uid === null ? null : { ...user, uid, getIdToken: () => Promise.resolve(`token-of-${uid}`) };
  };
  const analytics = { track: vi.fn(), trackError: vi.fn() };
  const requester = new NetworkRequester({
    baseUrl: 'https://api.tolvek.test/',
    transport,
    identity: () => identity,
    analytics,
    now: Date.now,
  });
  const headersOf = (i: number) => new Headers(calls[i]!.init.headers);
  return { requester, calls, transport, getIdToken, analytics, headersOf, switchTo };
}

beforeEach(() => {
  localStorage.clear();
  vi.spyOn(console, 'error').mockImplementation(() => {});
  vi.spyOn(console, 'log').mockImplementation(() => {});
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.useRealTimers();
});

describe('building requests', () => {
  it.each([
    {
      path: '/api/v1/recordings',
      query: undefined,
      url: 'https://api.tolvek.test/api/v1/recordings',
    },
    {
      path: 'api/v1/recordings',
      query: undefined,
      url: 'https://api.tolvek.test/api/v1/recordings',
    },
    {
      path: '/api/v1/recordings',
      query: { page: 0, archived: false, q: 'a b', gone: null, missing: undefined },
      url: 'https://api.tolvek.test/api/v1/recordings?page=0&archived=false&q=a+b',
    },
    {
      path: 'https://files.example.com/x',
      query: { a: 1 },
      url: 'https://files.example.com/x?a=1',
    },
    { path: 'HTTP://files.example.com/x', query: undefined, url: 'http://files.example.com/x' },
  ])('$path with $query → $url', ({ path, query, url }) => {
    expect(setup().requester.buildUrl(path, query)).toBe(url);
  });

  it.each([
    {
      name: 'a JSON object',
      method: 'POST' as const,
      body: { a: 1 },
      headers: {},
      sent: '{"a":1}',
      contentType: 'application/json',
    },
    {
      name: 'an array',
      method: 'PUT' as const,
      body: [1, 2],
      headers: {},
      sent: '[1,2]',
      contentType: 'application/json',
    },
    {
      name: "the caller's content type",
      method: 'POST' as const,
      body: { a: 1 },
      headers: { 'content-type': 'application/merge-patch+json' },
      sent: '{"a":1}',
      contentType: 'application/merge-patch+json',
    },
    {
      name: 'text, unchanged',
      method: 'POST' as const,
      body: 'plain',
      headers: {},
      sent: 'plain',
      contentType: null,
    },
    {
      name: 'a GET body, dropped',
      method: 'GET' as const,
      body: { a: 1 },
      headers: {},
      sent: undefined,
      contentType: null,
    },
  ])('sends $name', async ({ method, body, headers, sent, contentType }) => {
    const { requester, calls, headersOf } = setup();
    await requester.request('/x', { method, body, headers: headers as Record<string, string> });
    expect(calls[0]!.init.body).toEqual(sent);
    expect(headersOf(0).get('content-type')).toBe(contentType);
    expect(headersOf(0).get('accept')).toBe('application/json');
  });

  it('passes form data through without a content type of its own', async () => {
    const { requester, calls, headersOf } = setup();
    const form = new FormData();
    form.append('file', 'x');
    await requester.post('/upload', { body: form, headers: { Accept: 'text/plain' } });
    expect(calls[0]!.init.body).toBe(form);
    expect(headersOf(0).get('content-type')).toBeNull();
    expect(headersOf(0).get('accept')).toBe('text/plain');
  });

  it.each([
    { name: 'a service path', path: '/api/v1/x', auth: undefined, token: 'Bearer token-1' },
    { name: 'auth off', path: '/api/v1/x', auth: false, token: null },
    {
      name: 'an absolute URL of the service',
      path: 'https://api.tolvek.test/y',
      auth: undefined,
      token: 'Bearer token-1',
    },
    {
      name: 'another host',
      path: 'https://bucket.example.com/put?sig=abc',
      auth: undefined,
      token: null,
    },
    {
      name: 'a lookalike host',
      path: 'https://api.tolvek.test.evil.example/y',
      auth: undefined,
      token: null,
    },
  ])('bearer token for $name: $token', async ({ path, auth, token }) => {
    const { requester, headersOf, getIdToken } = setup();
    await requester.get(path, { auth });
    expect(headersOf(0).get('authorization')).toBe(token);
    expect(getIdToken).toHaveBeenCalledTimes(token ? 1 : 0);
  });

  it('sends no token while nobody is signed in', async () => {
    const { requester, headersOf } = setup({ signedIn: false });
    await requester.get('/api/v1/x');
    expect(headersOf(0).has('authorization')).toBe(false);
  });
});

describe('answers and errors', () => {
  it.each([
    { body: '{"data":{"id":1}}', status: 200, data: { data: { id: 1 } } },
    { body: undefined, status: 204, data: null },
    { body: '', status: 200, data: null },
    { body: 'not json', status: 200, data: 'not json' },
  ])('status $status with body $body gives data $data', async ({ body, status, data }) => {
    const { requester } = setup({ replies: [{ status, body }] });
    await expect(requester.get('/x')).resolves.toMatchObject({ ok: true, status, data });
  });

  it.each([
    { status: 500, body: '{"error":"boom"}', data: { error: 'boom' } },
    { status: 404, body: 'Not here', data: 'Not here' },
    { status: 403, body: '', data: null },
  ])('status $status throws with the parsed body', async ({ status, body, data }) => {
    const { requester, analytics } = setup({ replies: [{ status, body }] });
    const error = await requester
      .delete('/api/v1/recordings/7?token=secret')
      .catch((e: unknown) => e as NetworkRequesterError);
    expect(error).toBeInstanceOf(NetworkRequesterError);
    expect(error).toMatchObject({
      name: 'NetworkRequesterError',
      message: `DELETE /api/v1/recordings/7 failed with status ${status}`,
      status,
      data,
    });
    expect(analytics.track).toHaveBeenCalledWith('api_error', {
      endpoint: '/api/v1/recordings/7',
      status_code: status,
      error_message: `DELETE /api/v1/recordings/7 failed with status ${status}`,
      error_type: 'api_error',
      duration_ms: expect.any(Number) as number,
    });
  });

  it('turns a network failure into status 0 without logging the query', async () => {
    const cause = new TypeError('Failed to fetch');
    const { requester, analytics } = setup({ replies: [cause] });
    const error = await requester
      .get('https://bucket.example.com/a.wav?signature=s3cret')
      .catch((e: unknown) => e as NetworkRequesterError);
    expect(error).toMatchObject({
      message: 'Network request failed: Failed to fetch',
      status: 0,
      data: null,
      cause,
    });
    expect(analytics.trackError).toHaveBeenCalledWith({
      error_type: 'network_error',
      error_message: 'Failed to fetch',
      endpoint: 'https://bucket.example.com/a.wav',
      context: 'network_requester',
    });
    expect(
      JSON.stringify(vi.mocked(console.error).mock.calls.map((c) => String(c[0]))),
    ).not.toContain('s3cret');
  });
});

describe('time limit', () => {
  // A transport that answers nothing until its signal is aborted, as a stalled connection.
  const stalled = (body = false) =>
    vi.fn((_url: string, init: RequestInit) => {
      const signal = init.signal!;
      if (signal.aborted) return Promise.reject(signal.reason as Error);
      if (!body)
        return new Promise<never>((_, reject) =>
          signal.addEventListener('abort', () => reject(signal.reason as Error)),
        );
      // Headers arrive; the body never ends.
      const stream = new ReadableStream<Uint8Array>({
        start(controller) {
          signal.addEventListener('abort', () => controller.error(signal.reason as Error));
        },
      });
      return Promise.resolve(new Response(stream, { status: 200 }));
    });

  it.each([
    ['no answer at all', false],
    ['headers and then a body that never ends', true],
  ])('fails a call with %s after its limit, in plain words', async (_name, body) => {
    vi.useFakeTimers();
    try {
      const { requester } = setup();
      Reflect.set(requester, 'deps', {
        ...Reflect.get(requester, 'deps'),
        transport: stalled(body),
      });
      const outcome = requester
        .get('/api/v1/recordings', { timeoutMs: 5_000 })
        .catch((e: unknown) => e);
      await vi.advanceTimersByTimeAsync(5_000);
      expect(await outcome).toMatchObject({
        message: 'The service did not answer in time. Check your connection and try again.',
        status: 0,
        timedOut: true,
      });
    } finally {
      vi.useRealTimers();
    }
  });

  it("leaves a caller's own abort as it was", async () => {
    const { requester } = setup();
    Reflect.set(requester, 'deps', { ...Reflect.get(requester, 'deps'), transport: stalled() });
    const controller = new AbortController();
    const outcome = requester.get('/x', { signal: controller.signal }).catch((e: unknown) => e);
    controller.abort();
    expect(await outcome).toMatchObject({ timedOut: false, status: 0 });
  });
});

describe('401 retry', () => {
  it('refreshes once and repeats once with the new token', async () => {
    const { requester, calls, getIdToken, headersOf } = setup({
      replies: [{ status: 401 }, { status: 200, body: '{"ok":true}' }],
    });
    await expect(requester.get('/api/v1/x')).resolves.toMatchObject({ data: { ok: true } });
    expect(calls).toHaveLength(2);
    expect(getIdToken.mock.calls).toEqual([[], [true]]);
    expect([headersOf(0).get('authorization'), headersOf(1).get('authorization')]).toEqual([
      'Bearer token-1',
      'Bearer token-2',
    ]);
  });

  it('gives up after the repeated request also gets 401', async () => {
    const { requester, calls, getIdToken } = setup({ replies: [{ status: 401 }, { status: 401 }] });
    await expect(requester.get('/api/v1/x')).rejects.toMatchObject({ status: 401 });
    expect(calls).toHaveLength(2);
    expect(getIdToken.mock.calls).toEqual([[], [true]]);
  });

  it.each([
    { name: 'nobody is signed in', signedIn: false, auth: true },
    { name: 'auth is off', signedIn: true, auth: false },
  ])('does not repeat when $name', async ({ signedIn, auth }) => {
    const { requester, calls, getIdToken } = setup({ signedIn, replies: [{ status: 401 }] });
    await expect(requester.get('/api/v1/x', { auth })).rejects.toMatchObject({ status: 401 });
    expect(calls).toHaveLength(1);
    expect(getIdToken).not.toHaveBeenCalled();
  });

  it('sends the request without a token when the provider fails, and the 401 still retries', async () => {
    const { requester, getIdToken, headersOf, calls } = setup({
      replies: [{ status: 401 }, { status: 200 }],
    });
    getIdToken.mockRejectedValueOnce(new Error('provider down'));
    await requester.get('/api/v1/x');
    expect(headersOf(0).has('authorization')).toBe(false);
    expect(headersOf(1).get('authorization')).toBe('Bearer token-1');
    expect(calls).toHaveLength(2);
  });
});

describe('token cache', () => {
  it('reuses a token for 45 minutes from when it was asked for, then asks again', async () => {
    vi.useFakeTimers({ now: new Date('2025-03-01T10:00:00Z') });
    const { requester, getIdToken, headersOf } = setup();
    await requester.get('/a');
    vi.advanceTimersByTime(TOKEN_LIFETIME_MS - 1);
    await requester.get('/b');
    vi.advanceTimersByTime(1);
    await requester.get('/c');
    expect(getIdToken).toHaveBeenCalledTimes(2);
    expect([0, 1, 2].map((i) => headersOf(i).get('authorization'))).toEqual([
      'Bearer token-1',
      'Bearer token-1',
      'Bearer token-2',
    ]);
  });

  it("never hands one user's token to the next", async () => {
    const { requester, switchTo, headersOf } = setup();
    await requester.get('/a');
    switchTo('user-ben');
    await requester.get('/b');
    expect(headersOf(1).get('authorization')).toBe('Bearer token-of-user-ben');
  });

  it('is forgotten on clearTokenCache and while nobody is signed in', async () => {
    const { requester, getIdToken } = setup();
    await requester.get('/a');
    requester.clearTokenCache();
    await requester.get('/b');
    expect(getIdToken).toHaveBeenCalledTimes(2);
  });
});

describe('a call made for one user', () => {
  it.each([
    { name: 'another user is signed in', now: 'user-ben' },
    { name: 'nobody is signed in', now: null },
  ])('is not sent when $name', async ({ now }) => {
    const { requester, calls, switchTo } = setup();
    switchTo(now);
    const outcome = requester.post('/api/v1/x', { asUser: 'user-ada' });
    await expect(outcome).rejects.toBeInstanceOf(NotSignedInAsError);
    await expect(outcome).rejects.toMatchObject({ uid: 'user-ada' });
    expect(calls).toHaveLength(0);
  });

  it("carries its user's token, and is not repeated with the next user's after a 401", async () => {
    const { requester, calls, switchTo, headersOf, transport } = setup({
      replies: [{ status: 200 }, { status: 401 }],
    });
    await requester.post('/api/v1/x', { asUser: 'user-ada' });
    expect(headersOf(0).get('authorization')).toBe('Bearer token-1');

    // Ada's session ends while her call is on its way: the service refuses it.
    transport.mockImplementationOnce((url: string, init: RequestInit) => {
      calls.push({ url, init });
      switchTo('user-ben');
      return Promise.resolve(new Response('', { status: 401 }));
    });
    await expect(requester.post('/api/v1/y', { asUser: 'user-ada' })).rejects.toBeInstanceOf(
      NotSignedInAsError,
    );
    expect(calls).toHaveLength(2);
    expect(headersOf(1).get('authorization')).toBe('Bearer token-1');
  });

  it('is not sent without a token when its user has none to give', async () => {
    const { requester, calls, getIdToken } = setup();
    getIdToken.mockRejectedValueOnce(new Error('provider down'));
    await expect(requester.get('/api/v1/x', { asUser: 'user-ada' })).rejects.toBeInstanceOf(
      NotSignedInAsError,
    );
    expect(calls).toHaveLength(0);
  });
});
