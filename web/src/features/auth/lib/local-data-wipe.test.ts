import { IDBFactory } from 'fake-indexeddb';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createFakeHost, installHost } from '../../../platform/fake-host';
import { createSqliteHost } from '../../../test/sqlite-host';
import {
  WIPED_STORAGE_KEYS,
  WIPED_STORAGE_PREFIXES,
  wipeLocalData,
  type LocalDataStores,
} from './local-data-wipe';

/** The desktop with the real schema, and the wipe's modules loaded against it. */
async function desktop() {
  const sqlite = createSqliteHost();
  const host = createFakeHost();
  host.invoke.mockImplementation((cmd, args) => Promise.resolve(sqlite.answer(cmd, args) ?? null));
  installHost(host);
  const [{ wipeLocalDatabase }, browserStore, { wipeLocalData: wipe }] = await Promise.all([
    import('../../../lib/local-cache/wipe'),
    import('../../../lib/local-cache/browser-store'),
    import('./local-data-wipe'),
  ]);
  return { sqlite, wipeLocalDatabase, browserStore, wipe };
}

function seedTables(db: ReturnType<typeof createSqliteHost>['db']) {
  db.exec(`
    INSERT INTO recordings (id, title) VALUES ('r1', 'One'), ('r2', 'Two');
    INSERT INTO recording_details (recording_id, data_json) VALUES ('r1', '{}');
    INSERT INTO ask_tolvek_sessions (id, created_at, updated_at) VALUES ('s1', 'a', 'b');
    INSERT INTO ask_tolvek_messages (id, session_id, role, content) VALUES ('m1', 's1', 'user', 'hi');
    INSERT INTO meetings (id, summary) VALUES ('mt1', 'Standup');
    INSERT INTO local_recordings (id, created_at, local_audio_path, upload_status, user_id) VALUES
      ('queued', 't', '/a/queued.wav', 'queued', 'user-ada'),
      ('failed', 't', '/a/failed.wav', 'failed', 'user-ada'),
      ('uploading', 't', '/a/uploading.wav', 'uploading', 'user-ada'),
      ('sent', 't', '/a/sent.wav', 'completed', 'user-ada');
    INSERT INTO upload_queue (id, type, recording_id, status, payload_json) VALUES
      ('op-queued', 'upload_audio', 'queued', 'pending', '{"userId":"user-ada"}'),
      ('op-failed', 'upload_audio', 'failed', 'failed', '{"userId":"user-ada"}'),
      ('op-uploading', 'upload_audio', 'uploading', 'processing', '{"userId":"user-ada"}'),
      ('op-sent', 'upload_audio', 'sent', 'processing', '{"userId":"user-ada"}');
  `);
}

async function putInStore(database: IDBDatabase, store: string, value: object) {
  await new Promise<void>((resolve, reject) => {
    const transaction = database.transaction(store, 'readwrite');
    transaction.objectStore(store).put(value);
    transaction.oncomplete = () => resolve();
    transaction.onerror = () => reject(transaction.error ?? new Error('put failed'));
  });
}

async function countInStore(database: IDBDatabase, store: string): Promise<number> {
  return new Promise((resolve, reject) => {
    const request = database.transaction(store).objectStore(store).count();
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error ?? new Error('count failed'));
  });
}

beforeEach(() => {
  globalThis.indexedDB = new IDBFactory();
  localStorage.clear();
  sessionStorage.clear();
  vi.spyOn(console, 'log').mockImplementation(() => {});
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});
afterEach(() => {
  installHost(undefined);
  vi.restoreAllMocks();
});

describe('local-data wipe', () => {
  it('leaves no listed key, table row or store entry, except the outbox rows not yet sent', async () => {
    const { sqlite, wipeLocalDatabase, browserStore, wipe } = await desktop();
    seedTables(sqlite.db);
    const idb = await browserStore.openBrowserStore();
    await putInStore(idb, 'recordings', { id: 'r1' });
    await putInStore(idb, 'recording-details', { id: 'r1', data: {} });
    await putInStore(idb, 'meetings', { id: 'mt1' });
    for (const key of WIPED_STORAGE_KEYS) localStorage.setItem(key, 'x');
    for (const prefix of WIPED_STORAGE_PREFIXES) localStorage.setItem(`${prefix}abc`, 'x');
    localStorage.setItem('tolvek-unrelated-setting', 'kept');
    sessionStorage.setItem('anything', 'x');
    const memory = {
      clearTokenCache: vi.fn(),
      clearQueryCache: vi.fn(),
      clearOrganizationCache: vi.fn(),
    };

    await wipe({
      ...memory,
      wipeLocalDatabase,
      clearBrowserStores: browserStore.clearBrowserStores,
      localStorage: () => localStorage,
      sessionStorage: () => sessionStorage,
    });

    const rows = (table: string, column = 'id') =>
      sqlite.db
        .prepare(`SELECT ${column} AS id FROM ${table} ORDER BY 1`)
        .all()
        .map((row) => (row as { id: string }).id);
    expect({
      recordings: rows('recordings'),
      recording_details: rows('recording_details', 'recording_id'),
      ask_tolvek_sessions: rows('ask_tolvek_sessions'),
      ask_tolvek_messages: rows('ask_tolvek_messages'),
      meetings: rows('meetings'),
      local_recordings: rows('local_recordings'),
      upload_queue: rows('upload_queue'),
    }).toEqual({
      recordings: [],
      recording_details: [],
      ask_tolvek_sessions: [],
      ask_tolvek_messages: [],
      meetings: [],
      local_recordings: ['failed', 'queued', 'uploading'],
      upload_queue: ['op-failed', 'op-queued', 'op-uploading'],
    });
    expect(sqlite.db.prepare('SELECT DISTINCT user_id FROM local_recordings').all()).toEqual([
      { user_id: 'user-ada' },
    ]);
    for (const store of ['recordings', 'recording-details', 'meetings']) {
      expect(await countInStore(idb, store)).toBe(0);
    }
    expect(Object.keys(localStorage)).toEqual(['tolvek-unrelated-setting']);
    expect(sessionStorage).toHaveLength(0);
    for (const clear of Object.values(memory)) expect(clear).toHaveBeenCalledOnce();
    expect(console.warn).not.toHaveBeenCalled();
  });

  it('empties the other tables when one of them cannot be emptied, then reports the failure', async () => {
    const { sqlite, wipeLocalDatabase } = await desktop();
    seedTables(sqlite.db);
    sqlite.db.exec(
      "CREATE TRIGGER keep_meetings BEFORE DELETE ON meetings BEGIN SELECT RAISE(ABORT, 'meetings are locked'); END;",
    );
    await expect(wipeLocalDatabase()).rejects.toThrow('meetings are locked');
    const count = (table: string) =>
      (sqlite.db.prepare(`SELECT COUNT(*) AS n FROM ${table}`).get() as { n: number }).n;
    expect([count('recordings'), count('meetings'), count('local_recordings')]).toEqual([0, 1, 3]);
  });

  const steps: (keyof LocalDataStores)[] = [
    'clearTokenCache',
    'clearQueryCache',
    'clearOrganizationCache',
    'wipeLocalDatabase',
    'clearBrowserStores',
    'localStorage',
    'sessionStorage',
  ];
  it.each(steps)('runs every other step when %s fails', async (failing) => {
    const removeItem = vi.fn();
    const clearSession = vi.fn();
    const local = { removeItem, key: () => null, length: 0 } as unknown as Storage;
    const session = { clear: clearSession } as unknown as Storage;
    const stores: LocalDataStores = {
      clearTokenCache: vi.fn(),
      clearQueryCache: vi.fn(),
      clearOrganizationCache: vi.fn(),
      wipeLocalDatabase: vi.fn(() => Promise.resolve()),
      clearBrowserStores: vi.fn(() => Promise.resolve()),
      localStorage: () => local,
      sessionStorage: () => session,
    };
    const broken = new Error(`${failing} broke`);
    stores[failing] = vi.fn(() => {
      throw broken;
    });

    await wipeLocalData(stores);

    const ran = {
      clearTokenCache: stores.clearTokenCache,
      clearQueryCache: stores.clearQueryCache,
      clearOrganizationCache: stores.clearOrganizationCache,
      wipeLocalDatabase: stores.wipeLocalDatabase,
      clearBrowserStores: stores.clearBrowserStores,
    };
    for (const [name, step] of Object.entries(ran)) expect(step, name).toHaveBeenCalledOnce();
    if (failing !== 'localStorage') expect(removeItem).toHaveBeenCalled();
    if (failing !== 'sessionStorage') expect(clearSession).toHaveBeenCalledOnce();
    expect(console.warn).toHaveBeenCalledExactlyOnceWith(
      'Failed to clear local data on sign out:',
      broken,
    );
  });
});
