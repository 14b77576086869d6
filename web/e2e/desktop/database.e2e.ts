import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { DesktopApp } from './desktop-app.ts';

describe('local database from the page', () => {
  let app: DesktopApp;
  const db = 'sqlite:tolvek.db';

  beforeAll(async () => {
    app = await DesktopApp.start();
  });

  afterAll(async () => {
    await app?.stop();
  });

  it('finds every schema step applied before the page loaded', async () => {
    expect(await app.invoke('plugin:sql|load', { db })).toEqual({ ok: true, value: db });
    const applied = await app.invoke('plugin:sql|select', {
      db,
      query: 'SELECT version FROM _sql_migrations WHERE success = 1 ORDER BY version',
    });
    expect(applied).toEqual({
      ok: true,
      value: [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11].map((version) => ({ version })),
    });
  });

  it('binds $2 before $1 by number and reads typed values back', async () => {
    const insert = await app.invoke('plugin:sql|execute', {
      db,
      query:
        'INSERT INTO recordings (title, id, duration, gradient_data, has_summarization) VALUES ($2, $1, $3, $4, $5)',
      values: ['rec-1', 'Weekly sync', 95, { themeName: 'dusk', vertices: [1.5, 2] }, true],
    });
    expect(insert).toMatchObject({ ok: true, value: [1, expect.any(Number)] });

    const rows = await app.invoke('plugin:sql|select', {
      db,
      query:
        'SELECT id, title, duration, gradient_data, has_summarization, summarization_data, updated_at FROM recordings WHERE id = $1',
      values: ['rec-1'],
    });
    expect(rows.ok).toBe(true);
    const [row] = rows.value as Record<string, unknown>[];
    expect(row).toMatchObject({
      id: 'rec-1',
      title: 'Weekly sync',
      duration: 95,
      gradient_data: '{"themeName":"dusk","vertices":[1.5,2]}',
      has_summarization: 1,
      summarization_data: null,
    });
    expect(Object.keys(row)).toEqual([
      'id',
      'title',
      'duration',
      'gradient_data',
      'has_summarization',
      'summarization_data',
      'updated_at',
    ]);
    expect(Number.isInteger(row.updated_at)).toBe(true);
  });

  it('answers a syntax error with its text and stays usable', async () => {
    expect(await app.invoke('plugin:sql|select', { db, query: 'SELEC * FROM recordings' })).toEqual(
      {
        ok: false,
        error: 'error returned from database: (code: 1) near "SELEC": syntax error',
      },
    );
    expect(
      await app.invoke('plugin:sql|select', { db, query: 'SELECT count(*) AS n FROM recordings' }),
    ).toEqual({ ok: true, value: [{ n: 1 }] });
  });
});
