import { afterEach, describe, expect, it } from 'vitest';
import { createFakeHost, installHost } from '../fake-host';
import { bytesToBase64 } from './base64';

afterEach(() => installHost(undefined));

const encode = (text: string) => bytesToBase64(new TextEncoder().encode(text));

// A host that answers one request: its head, then the body in the given parts.
async function load(status: number, parts: string[]) {
  const host = createFakeHost();
  const pending = [...parts];
  host.invoke.mockImplementation((cmd) => {
    switch (cmd) {
      case 'plugin:http|fetch':
        return Promise.resolve(11);
      case 'plugin:http|fetch_send':
        return Promise.resolve({
          status,
          url: 'http://localhost:8787/api/v1/me',
          headers: [['content-type', 'application/json']],
          rid: 12,
        });
      case 'plugin:http|fetch_read_body': {
        const data = pending.shift() ?? '';
        return Promise.resolve({ data: encode(data), done: pending.length === 0 });
      }
      default:
        return Promise.resolve(null);
    }
  });
  installHost(host);
  return { host, http: await import('./http') };
}

describe('fetch through the host', () => {
  it('sends the request as the web would build it and streams the body in parts', async () => {
    const { host, http } = await load(200, ['{"id":', '"u1"}']);
    const response = await http.hostFetch('http://localhost:8787/api/v1/me', {
      method: 'POST',
      headers: { Authorization: 'Bearer t' },
      body: JSON.stringify({ a: 1 }),
      connectTimeout: 5000,
    });
    expect(response.status).toBe(200);
    expect(response.url).toBe('http://localhost:8787/api/v1/me');
    expect(response.headers.get('Content-Type')).toBe('application/json');
    expect(await response.json()).toEqual({ id: 'u1' });
    expect(host.invoke.mock.calls[0]).toEqual([
      'plugin:http|fetch',
      {
        method: 'POST',
        url: 'http://localhost:8787/api/v1/me',
        headers: [
          ['authorization', 'Bearer t'],
          ['content-type', 'text/plain;charset=UTF-8'],
        ],
        data: encode('{"a":1}'),
        connectTimeout: 5000,
      },
    ]);
    expect(
      host.invoke.mock.calls.filter(([cmd]) => cmd === 'plugin:http|fetch_read_body'),
    ).toHaveLength(2);
  });

  it('has no body for 204 and lets the host drop it', async () => {
    const { host, http } = await load(204, []);
    const response = await http.hostFetch('http://localhost:8787/api/v1/x', { method: 'DELETE' });
    expect(response.status).toBe(204);
    expect(response.body).toBeNull();
    expect(host.invoke).toHaveBeenCalledWith('plugin:resources|close', { rid: 12 });
  });

  it('cancels the host request when the caller aborts', async () => {
    const { host, http } = await load(200, ['a', 'b']);
    const controller = new AbortController();
    const response = await http.hostFetch('http://localhost:8787/big', {
      signal: controller.signal,
    });
    controller.abort();
    expect(host.invoke).toHaveBeenCalledWith('plugin:http|fetch_cancel', { rid: 11 });
    await response.body?.cancel();
    expect(host.invoke).toHaveBeenCalledWith('plugin:resources|close', { rid: 12 });
  });

  it('rejects with the scope refusal as the host words it', async () => {
    const host = createFakeHost();
    host.invoke.mockRejectedValue('url not allowed on the configured scope: https://evil.example/');
    installHost(host);
    const http = await import('./http');
    await expect(http.hostFetch('https://evil.example/')).rejects.toMatchObject({
      name: 'HostError',
      message: 'url not allowed on the configured scope: https://evil.example/',
    });
  });
});
