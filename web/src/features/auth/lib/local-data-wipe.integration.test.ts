// The sign-out wipe on the real schema (SQLite with the host's migrations) and the browser
// database, with every storage key the app keeps.
import { IDBFactory } from 'fake-indexeddb';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createDesktopTestHost, type DesktopTestHost } from '../../../test/node/desktop-host';
import type { Recording, RecordingDetail } from '../../../lib/recordings/model/types';
import { WIPED_STORAGE_KEYS, WIPED_STORAGE_PREFIXES } from './local-data-wipe';

let desktop: DesktopTestHost | undefined;

function seedTables(db: DesktopTestHost['sql']['db']) {
  db.exec(`
    INSERT INTO recordings (id, title) VALUES ('r1', 'One'), ('r2', 'Two');
    INSERT INTO recording_details (recording_id, data_json) VALUES ('r1', '{}');
    INSERT INTO ask_tolvek_sessions (id, created_at, updated_at) VALUES ('s1', 'a', 'b');
    INSERT INTO ask_tolvek_messages (id, session_id, role, content) VALUES ('m1', 's1', 'user', 'hi');
    INSERT INTO meetings (id, summary) VALUES ('mt1', 'Standup');
    INSERT INTO unsynced_summary_edits (summarization_id, user_id, recording_id, markdown) VALUES
      ('v1', 'user-ada', 'r1', '# Unsaved');
    INSERT INTO local_recordings (id, created_at, local_audio_path, upload_status, user_id) VALUES
      ('queued', 't', '/a/queued.wav', 'queued', 'user-ada'),
      ('failed', 't', '/a/failed.wav', 'failed', 'user-ada'),
      ('uploading', 't', '/a/uploading.wav', 'uploading', 'user-ben');
    INSERT INTO upload_queue (id, type, recording_id, status, payload_json) VALUES
      ('op-queued', 'upload_audio', 'queued', 'pending', '{"userId":"user-ada"}'),
      ('op-failed', 'upload_audio', 'failed', 'failed', '{"userId":"user-ada"}'),
      ('op-uploading', 'upload_audio', 'uploading', 'processing', '{"userId":"user-ben"}');
  `);
}

async function putMeeting(meeting: object): Promise<void> {
  const database = await new Promise<IDBDatabase>((resolve, reject) => {
    const request = indexedDB.open('tolvek-app', 1);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error ?? new Error('open failed'));
  });
  await new Promise<void>((resolve, reject) => {
    const transaction = database.transaction('meetings', 'readwrite');
    transaction.objectStore('meetings').put(meeting);
    transaction.oncomplete = () => resolve();
    transaction.onerror = () => reject(transaction.error ?? new Error('put failed'));
  });
  database.close();
}

beforeEach(() => {
  globalThis.indexedDB = new IDBFactory();
  localStorage.clear();
  sessionStorage.clear();
  vi.spyOn(console, 'log').mockImplementation(() => {});
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});
afterEach(() => {
  desktop?.dispose();
  desktop = undefined;
  vi.restoreAllMocks();
});

describe('local-data wipe', () => {
  it('leaves no listed key, table row or store entry, except the outbox rows and summary edits not yet sent', async () => {
    desktop = createDesktopTestHost();
    const [cache, browserStore, { wipeLocalData }] = await Promise.all([
      import('../../../lib/recordings/cache/wipe'),
      import('../../../lib/recordings/cache/browser-store'),
      import('./local-data-wipe'),
    ]);
    seedTables(desktop.sql.db);
    await browserStore.saveBrowserRecordings([{ id: 'r1' }] as Recording[], false);
    await browserStore.saveBrowserRecordingDetail('r1', { id: 'r1' } as unknown as RecordingDetail);
    await putMeeting({ id: 'mt1', startTime: '2026-01-01T10:00:00Z' });
    for (const key of WIPED_STORAGE_KEYS) localStorage.setItem(key, 'x');
    for (const prefix of WIPED_STORAGE_PREFIXES) localStorage.setItem(`${prefix}abc`, 'x');
    localStorage.setItem('tolvek-unrelated-setting', 'kept');
    sessionStorage.setItem('anything', 'x');
    const memory = {
      endSession: vi.fn(() => Promise.resolve()),
      clearTokenCache: vi.fn(),
      clearQueryCache: vi.fn(),
    };

    await wipeLocalData({
      ...memory,
      wipeLocalDatabase: cache.wipeLocalDatabase,
      clearBrowserStores: cache.clearBrowserStores,
      localStorage: () => localStorage,
      sessionStorage: () => sessionStorage,
    });

    const rows = (table: string, column = 'id') =>
      desktop!.sql.db
        .prepare(`SELECT ${column} AS id FROM ${table} ORDER BY 1`)
        .all()
        .map((row) => (row as { id: string }).id);
    expect({
      recordings: rows('recordings'),
      recording_details: rows('recording_details', 'recording_id'),
      ask_tolvek_sessions: rows('ask_tolvek_sessions'),
      ask_tolvek_messages: rows('ask_tolvek_messages'),
      meetings: rows('meetings'),
      unsynced_summary_edits: rows('unsynced_summary_edits', 'summarization_id'),
      local_recordings: rows('local_recordings', "id || ':' || user_id"),
      upload_queue: rows('upload_queue'),
    }).toEqual({
      recordings: [],
      recording_details: [],
      ask_tolvek_sessions: [],
      ask_tolvek_messages: [],
      meetings: [],
      unsynced_summary_edits: ['v1'],
      local_recordings: ['failed:user-ada', 'queued:user-ada', 'uploading:user-ben'],
      upload_queue: ['op-failed', 'op-queued', 'op-uploading'],
    });
    expect(await browserStore.getBrowserRecordings()).toEqual([]);
    expect(await browserStore.getBrowserRecordingDetail('r1')).toBeNull();
    expect(await browserStore.getBrowserMeetings()).toEqual([]);
    expect(Object.keys(localStorage)).toEqual(['tolvek-unrelated-setting']);
    expect(sessionStorage).toHaveLength(0);
    for (const clear of Object.values(memory)) expect(clear).toHaveBeenCalledOnce();
    expect(console.warn).not.toHaveBeenCalled();
  });

  // A table the schema gains is one user's data until someone decides otherwise.
  it('names every table of the schema as wiped or kept', async () => {
    desktop = createDesktopTestHost();
    const { WIPED_TABLES, KEPT_TABLES } = await import('../../../lib/recordings/cache/wipe');
    const tables = desktop.sql.db
      .prepare("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")
      .all()
      .map((row) => (row as { name: string }).name);
    expect([...WIPED_TABLES, ...KEPT_TABLES].sort()).toEqual(tables.sort());
  });
});
