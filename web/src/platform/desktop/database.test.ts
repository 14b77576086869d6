import { afterEach, describe, expect, it } from 'vitest';
import { createFakeHost, installHost } from '../fake-host';

async function loadDatabase() {
  const fake = createFakeHost();
  installHost(fake);
  const [{ Database }, { HostError }] = await Promise.all([
    import('./database'),
    import('../host'),
  ]);
  return { fake, Database, HostError };
}

afterEach(() => installHost(undefined));

describe('Database', () => {
  it('keeps the address the host answered and sends every call to it', async () => {
    const { fake, Database } = await loadDatabase();
    fake.invoke.mockImplementation((cmd) => {
      if (cmd === 'plugin:sql|load') return Promise.resolve('sqlite:tolvek.db');
      if (cmd === 'plugin:sql|execute') return Promise.resolve([1, 42]);
      if (cmd === 'plugin:sql|select') return Promise.resolve([{ id: 'r1', duration: 12 }]);
      return Promise.resolve(true);
    });

    const db = await Database.load('sqlite:tolvek.db');
    const written = await db.execute('INSERT INTO recordings (id, title) VALUES ($1, $2)', [
      'r1',
      undefined,
    ]);
    const rows = await db.select<{ id: string; duration: number }>(
      'SELECT id, duration FROM recordings',
    );
    const closed = await db.close();

    expect(db.path).toBe('sqlite:tolvek.db');
    expect(written).toEqual({ rowsAffected: 1, lastInsertId: 42 });
    expect(rows).toEqual([{ id: 'r1', duration: 12 }]);
    expect(closed).toBe(true);
    expect(fake.invoke.mock.calls).toEqual([
      ['plugin:sql|load', { db: 'sqlite:tolvek.db' }],
      [
        'plugin:sql|execute',
        {
          db: 'sqlite:tolvek.db',
          query: 'INSERT INTO recordings (id, title) VALUES ($1, $2)',
          values: ['r1', null],
        },
      ],
      [
        'plugin:sql|select',
        { db: 'sqlite:tolvek.db', query: 'SELECT id, duration FROM recordings', values: [] },
      ],
      ['plugin:sql|close', { db: 'sqlite:tolvek.db' }],
    ]);
  });

  it('rejects with the host error text unchanged', async () => {
    const { fake, Database, HostError } = await loadDatabase();
    const text = 'error returned from database: (code: 1) near "SELEC": syntax error';
    fake.invoke.mockResolvedValueOnce('sqlite:tolvek.db').mockRejectedValueOnce(text);

    const db = await Database.load('sqlite:tolvek.db');
    const error: unknown = await db.select('SELEC 1').catch((e: unknown) => e);

    expect(error).toBeInstanceOf(HostError);
    expect(error).toMatchObject({ message: text, command: 'plugin:sql|select' });
  });
});
