// The cache's statements on real SQLite with the host's schema, through the page's
// SQL wrapper exactly as the desktop runs them.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { keepLocalDataFor } from '../../../test/fake-identity';
import { createDesktopTestHost, type DesktopTestHost } from '../../../test/node/desktop-host';
import type { Recording, RecordingDetail } from '../model/types';

let desktop: DesktopTestHost;

beforeEach(async () => {
  desktop = createDesktopTestHost();
  await keepLocalDataFor('user-ada');
});
afterEach(() => desktop.dispose());

const load = () => import('./recordings-cache');

const gradient = {
  vertices: [{ x: 0, y: 0 }],
  colors: [4278190335],
  themeName: 'Ocean',
  patternName: 'Random',
};

describe('cached recordings in SQLite', () => {
  // A wipe that failed leaves Ada's rows behind Ben's sign-in.
  it.each([
    { name: 'another user is signed in', reader: 'user-ben' },
    { name: 'nobody is signed in', reader: null },
  ])('reads nothing of the rows kept for Ada while $name', async ({ reader }) => {
    const [cache, meetings] = await Promise.all([load(), import('./meetings')]);
    desktop.sql.db.exec(`
      INSERT INTO recordings (id, title) VALUES ('r1', 'Planning');
      INSERT INTO recording_details (recording_id, data_json) VALUES ('r1', '{"id":"r1"}');
      INSERT INTO meetings (id, summary) VALUES ('m1', 'Standup');`);
    const reads = async () => ({
      list: (await cache.getCachedRecordings()).length,
      detail: (await cache.getCachedRecordingDetail('r1')) !== null,
      meetings: (await meetings.getCachedMeetings()).length,
    });
    expect(await reads()).toEqual({ list: 1, detail: true, meetings: 1 });
    await keepLocalDataFor('user-ada', reader);
    expect(await reads()).toEqual({ list: 0, detail: false, meetings: 0 });
  });

  it('orders by recording time, else creation time, ties by id', async () => {
    const cache = await load();
    await cache.replaceCachedRecordings(
      [
        { id: 'b', recordingAt: '2025-03-01T10:00:00Z' },
        { id: 'c', createdAt: '2025-04-01T10:00:00Z' },
        { id: 'a', recordingAt: '2025-03-01T10:00:00Z', createdAt: '2026-01-01T00:00:00Z' },
        { id: 'd', recordingAt: '2025-01-01T10:00:00Z' },
      ],
      { replace: true },
    );
    expect((await cache.getCachedRecordings()).map((r) => r.id)).toEqual(['c', 'a', 'b', 'd']);
  });

  it('reads back what it wrote, absent members absent, flags false, JSON parsed', async () => {
    const cache = await load();
    const full: Recording = {
      id: 'r1',
      title: 'Planning',
      description: 'Q3',
      recordingAt: '2025-03-01T10:00:00Z',
      createdAt: '2025-03-01T10:05:00Z',
      duration: 1800,
      folder: { id: 'f', name: 'Team' },
      gradientData: gradient,
      summarization: { summary: 'Short' },
      hasSummarization: true,
    };
    await cache.upsertCachedRecordings([full, { id: 'r2' }]);
    const [first, second] = await cache.getCachedRecordings();
    expect(first).toEqual(full);
    expect(second).toEqual({
      id: 'r2',
      folder: null,
      gradientData: null,
      summarization: null,
      hasSummarization: false,
    });
    expect(
      desktop.sql.rows(
        'SELECT has_summarization, gradient_data FROM recordings WHERE id = ?',
        'r1',
      ),
    ).toEqual([{ has_summarization: 1, gradient_data: JSON.stringify(gradient) }]);
  });

  it('updates a row in place and reads corrupt JSON columns as null', async () => {
    const cache = await load();
    await cache.upsertCachedRecordings([{ id: 'r1', title: 'Old', gradientData: gradient }]);
    await cache.upsertCachedRecordings([{ id: 'r1', title: 'New', duration: 5 }]);
    desktop.sql.db
      .prepare(
        "UPDATE recordings SET folder_data = '{oops', summarization_data = '' WHERE id = 'r1'",
      )
      .run();
    expect(await cache.getCachedRecordings()).toEqual([
      {
        id: 'r1',
        title: 'New',
        duration: 5,
        folder: null,
        gradientData: null,
        summarization: null,
        hasSummarization: false,
      },
    ]);
  });

  it('replaces the whole list, and an empty upsert sends nothing', async () => {
    const cache = await load();
    await cache.upsertCachedRecordings([{ id: 'old-1' }, { id: 'old-2' }]);
    await cache.replaceCachedRecordings([{ id: 'new' }], { replace: false });
    expect((await cache.getCachedRecordings()).map((r) => r.id)).toEqual(['new']);
    await cache.replaceCachedRecordings([], { replace: true });
    expect(await cache.getCachedRecordings()).toEqual([]);

    const before = desktop.calls.length;
    await cache.upsertCachedRecordings([]);
    expect(desktop.calls.slice(before)).toEqual([]);
  });

  it('writes a page in one call, and a page that fails leaves the old list whole', async () => {
    const cache = await load();
    const page = Array.from({ length: 250 }, (_, index) => ({ id: `r${index}` }));
    const before = desktop.calls.length;
    await cache.replaceCachedRecordings(page, { replace: true });
    expect(desktop.calls.slice(before).map((call) => call.cmd)).toEqual([
      'plugin:sql|load',
      'plugin:sql|batch',
    ]);
    expect(await cache.getCachedRecordings()).toHaveLength(250);

    desktop.sql.db.exec(
      "CREATE TEMP TRIGGER refuse BEFORE INSERT ON recordings WHEN NEW.id = 'bad' " +
        "BEGIN SELECT RAISE(ABORT, 'refused'); END",
    );
    await expect(
      cache.replaceCachedRecordings([{ id: 'new' }, { id: 'bad' }], { replace: true }),
    ).rejects.toThrow('refused');
    await expect(cache.upsertCachedRecordings([{ id: 'new' }, { id: 'bad' }])).rejects.toThrow(
      'refused',
    );
    expect((await cache.getCachedRecordings()).map((r) => r.id).sort()).toEqual(
      page.map((r) => r.id).sort(),
    );
  });

  it('keeps a deleted recording detail until the detail itself is deleted', async () => {
    const cache = await load();
    const detail: RecordingDetail = { recording: { id: 'r1', title: 'T' }, tags: [] };
    await cache.upsertCachedRecordings([{ id: 'r1' }]);
    await cache.saveCachedRecordingDetail('r1', detail);
    await cache.saveCachedRecordingDetail('r1', { ...detail, tags: [{ id: 't', name: 'x' }] });
    await cache.deleteCachedRecording('r1');
    expect(await cache.getCachedRecordings()).toEqual([]);
    expect(await cache.getCachedRecordingDetail('r1')).toEqual({
      ...detail,
      tags: [{ id: 't', name: 'x' }],
    });
    await cache.deleteCachedRecordingDetail('r1');
    expect(await cache.getCachedRecordingDetail('r1')).toBeNull();
  });

  it('reads an unreadable detail as none and says so', async () => {
    const cache = await load();
    const logged = vi.spyOn(console, 'error').mockImplementation(() => {});
    desktop.sql.db
      .prepare("INSERT INTO recording_details (recording_id, data_json) VALUES ('r1', 'not json')")
      .run();
    expect(await cache.getCachedRecordingDetail('r1')).toBeNull();
    expect(logged).toHaveBeenCalledWith(
      'Failed to parse local recording detail payload:',
      expect.any(SyntaxError),
    );
  });

  it('passes a failing statement on with the database text', async () => {
    const cache = await load();
    desktop.sql.db.exec('DROP TABLE recordings');
    await expect(cache.getCachedRecordings()).rejects.toThrow(/no such table: recordings/);
  });
});

describe('cached meetings in SQLite', () => {
  it('reads rows latest start first with their conversions', async () => {
    const { getCachedMeetings } = await import('./meetings');
    const insert = desktop.sql.db.prepare(
      'INSERT INTO meetings (id, summary, start_time, updated_at, is_call_event, attendee_count, metadata_json, classification_json) VALUES (?, ?, ?, ?, ?, ?, ?, ?)',
    );
    insert.run('m1', 'Standup', '2025-05-01T09:00:00Z', null, 1, 4, '{"a":1}', 'broken');
    insert.run('m2', null, null, '2025-06-01T00:00:00Z', null, null, null, null);
    insert.run('m0', 'Retro', '2025-05-01T09:00:00Z', null, 0, null, null, null);
    const meetings = await getCachedMeetings();
    expect(meetings.map((m) => m.id)).toEqual(['m2', 'm0', 'm1']);
    expect(meetings[0]).toEqual({
      id: 'm2',
      summary: null,
      description: null,
      location: null,
      startTime: '',
      endTime: '',
      meetingLink: null,
      calendarId: null,
      eventId: null,
      provider: null,
      attendeeCount: null,
      metadata: null,
      classification: null,
      recording: null,
      createdAt: null,
      updatedAt: '2025-06-01T00:00:00Z',
    });
    expect(meetings[1]).toMatchObject({ isCallEvent: false });
    expect(meetings[2]).toMatchObject({
      isCallEvent: true,
      attendeeCount: 4,
      metadata: { a: 1 },
      classification: null,
    });
  });
});

describe('sign-out wipe', () => {
  it('empties the cache and chat tables, keeping the unsent outbox rows', async () => {
    const { wipeLocalDatabase } = await import('./wipe');
    const db = desktop.sql.db;
    db.exec(`
      INSERT INTO recordings (id) VALUES ('r1');
      INSERT INTO recording_details (recording_id, data_json) VALUES ('r1', '{}');
      INSERT INTO ask_tolvek_sessions (id, created_at, updated_at) VALUES ('s1', 'x', 'x');
      INSERT INTO ask_tolvek_messages (id, session_id, role, content) VALUES ('m1', 's1', 'user', 'hi');
      INSERT INTO meetings (id) VALUES ('mt');
      INSERT INTO local_recordings (id, created_at, local_audio_path, user_id) VALUES ('l1', 'x', '/a.wav', 'u1');
      INSERT INTO upload_queue (id, type, recording_id, payload_json) VALUES ('q1', 'upload_audio', 'l1', '{}');
    `);
    await wipeLocalDatabase();
    const count = (table: string) =>
      desktop.sql.rows<{ n: number }>(`SELECT count(*) AS n FROM ${table}`)[0]?.n;
    expect(
      [
        'recordings',
        'recording_details',
        'ask_tolvek_sessions',
        'ask_tolvek_messages',
        'meetings',
      ].map(count),
    ).toEqual([0, 0, 0, 0, 0]);
    expect(['local_recordings', 'upload_queue'].map(count)).toEqual([1, 1]);
  });

  // A table that refuses its DELETE stands for a database another writer holds.
  it('leaves every table whole when an attempt fails, and empties them at the next', async () => {
    const { wipeLocalDatabase, WIPED_TABLES } = await import('./wipe');
    const db = desktop.sql.db;
    db.exec(`
      INSERT INTO recordings (id) VALUES ('r1');
      INSERT INTO ask_tolvek_sessions (id, created_at, updated_at) VALUES ('s1', 'x', 'x');
      INSERT INTO ask_tolvek_messages (id, session_id, role, content) VALUES ('m1', 's1', 'user', 'hi');
      INSERT INTO meetings (id, summary) VALUES ('mt1', 'Standup');
      CREATE TRIGGER refuse BEFORE DELETE ON meetings
        BEGIN SELECT RAISE(ABORT, 'database is locked'); END;
    `);
    const counts = () =>
      WIPED_TABLES.map(
        (table) => desktop.sql.rows<{ n: number }>(`SELECT count(*) AS n FROM ${table}`)[0]?.n,
      );
    const seeded = counts();

    await expect(wipeLocalDatabase()).rejects.toThrow('database is locked');
    expect(counts()).toEqual(seeded);

    db.exec('DROP TRIGGER refuse');
    await wipeLocalDatabase();
    expect(counts()).toEqual(WIPED_TABLES.map(() => 0));
  });
});
