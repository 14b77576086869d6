import { afterEach, describe, expect, it, vi } from 'vitest';
import { createFakeHost, installHost } from '../platform/fake-host';
import { isoTextOrNow, parseJsonColumn, toJsonColumn } from './local-database';

afterEach(() => installHost(undefined));

describe('the shared connection', () => {
  it('is null outside the desktop and loads nothing', async () => {
    installHost(undefined);
    const { getDatabase } = await import('./local-database');
    vi.spyOn(console, 'log').mockImplementation(() => {});
    expect(await getDatabase()).toBeNull();
  });

  it('is loaded once for concurrent callers, and again after a failed load', async () => {
    const host = createFakeHost();
    installHost(host);
    vi.spyOn(console, 'log').mockImplementation(() => {});
    const logged = vi.spyOn(console, 'error').mockImplementation(() => {});
    host.invoke.mockRejectedValueOnce('unable to open database file');
    host.invoke.mockResolvedValue('sqlite:tolvek.db');
    const { getDatabase } = await import('./local-database');

    await expect(getDatabase()).rejects.toThrow('unable to open database file');
    expect(logged).toHaveBeenCalledWith(
      '[DesktopUpload][database] getDatabase: FAILED to load database:',
      expect.anything(),
    );
    const [first, second] = await Promise.all([getDatabase(), getDatabase()]);
    expect(first).not.toBeNull();
    expect(first).toBe(second);
    expect(await getDatabase()).toBe(first);
    expect(host.invoke.mock.calls.map(([cmd]) => cmd)).toEqual([
      'plugin:sql|load',
      'plugin:sql|load',
    ]);
  });
});

describe('column conversions', () => {
  it.each([
    [undefined, null],
    ['', null],
    ['{bad', null],
    ['{"a":[1,2]}', { a: [1, 2] }],
    ['null', null],
    ['3', 3],
  ])('reads %j as %j', (text, value) => {
    expect(parseJsonColumn(text)).toEqual(value);
  });

  it('writes values as JSON text, and what cannot be written as null', () => {
    const cyclic: Record<string, unknown> = {};
    cyclic.self = cyclic;
    expect([
      toJsonColumn(null),
      toJsonColumn(undefined),
      toJsonColumn({ a: 1 }),
      toJsonColumn(cyclic),
    ]).toEqual([null, null, '{"a":1}', null]);
    expect(toJsonColumn(() => 1)).toBeNull();
  });

  it('keeps a time text with content, else gives now', () => {
    expect(isoTextOrNow('2025-01-01T00:00:00Z')).toBe('2025-01-01T00:00:00Z');
    for (const text of ['', '   ', null]) expect(Date.parse(isoTextOrNow(text))).not.toBeNaN();
  });
});
