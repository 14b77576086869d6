// The outbox's statements on real SQLite with the host's schema, and its audio files in a
// temporary data folder, through the page's wrappers as the desktop runs them.
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname } from 'node:path';
import { afterEach, beforeEach, describe, expect, it, onTestFinished, vi } from 'vitest';
import { createDesktopTestHost, type DesktopTestHost } from '../../../test/node/desktop-host';
import { installHost } from '../../../platform/fake-host';

let desktop: DesktopTestHost;

beforeEach(() => {
  desktop = createDesktopTestHost();
  vi.spyOn(console, 'log').mockImplementation(() => {});
});
afterEach(() => desktop.dispose());

const load = async () => ({
  ...(await import('./upload-queue')),
  ...(await import('./local-recordings')),
  ...(await import('./audio-store')),
  ...(await import('./hand-off')),
  ...(await import('./recording-hand-offs')),
  ...(await import('./uncommitted-audio')),
});

const payload = (recordingId: string, userId = 'user-ada') => ({
  userId,
  recordingId,
  localAudioPath: `/data/local_recordings/${recordingId}.wav`,
  mimeType: 'audio/wav',
  size: 10,
  duration: 1000,
  title: 'T',
  gradientData: null,
});

type QueueRow = {
  id: string;
  status: string;
  retry_count: number;
  next_attempt_at: number | null;
  last_error: string | null;
};
const queue = () =>
  desktop.sql.rows<QueueRow>(
    'SELECT id, status, retry_count, next_attempt_at, last_error FROM upload_queue ORDER BY id',
  );

describe('upload queue', () => {
  it('keeps one active operation per recording, and queues again after a final failure', async () => {
    const outbox = await load();
    const warned = vi.spyOn(console, 'warn').mockImplementation(() => {});
    await outbox.enqueueUpload('op-1', payload('rec-1'));
    await outbox.enqueueUpload('op-2', payload('rec-1'));
    expect(warned).toHaveBeenCalledWith(
      '[UploadQueueDB] Skipping duplicate enqueue for recording: rec-1 (active operation already exists)',
    );
    await outbox.markOperationProcessing('op-1');
    await outbox.enqueueUpload('op-3', payload('rec-1'));
    expect(queue().map((row) => row.id)).toEqual(['op-1']);

    await outbox.markOperationFailed('op-1', 'POST /api/v1/recordings failed with status 403');
    await outbox.enqueueUpload('op-4', payload('rec-1'));
    expect(queue().map((row) => [row.id, row.status])).toEqual([
      ['op-1', 'failed'],
      ['op-4', 'pending'],
    ]);
    expect(await outbox.hasActiveOperation('rec-1')).toBe(true);
    expect(await outbox.hasActiveOperation('rec-2')).toBe(false);
  });

  it('stores the payload as JSON in its fixed key order and reads it back', async () => {
    const outbox = await load();
    // Keys given in another order are stored in the payload's own.
    const { userId, ...rest } = payload('rec-1');
    await outbox.enqueueUpload('op-1', { ...rest, userId });
    const [row] = desktop.sql.rows<{ payload_json: string }>(
      'SELECT payload_json FROM upload_queue',
    );
    expect(Object.keys(JSON.parse(row!.payload_json) as object)).toEqual([
      'userId',
      'recordingId',
      'localAudioPath',
      'mimeType',
      'size',
      'duration',
      'title',
      'gradientData',
    ]);
    const [operation] = await outbox.getPendingOperations();
    expect(operation).toMatchObject({
      id: 'op-1',
      type: 'upload_audio',
      recordingId: 'rec-1',
      status: 'pending',
      priority: 0,
      retryCount: 0,
      lastError: null,
      payload: payload('rec-1'),
    });
    expect(operation!.nextAttemptAt).toBe(operation!.createdAt);
  });

  it('takes due operations by priority, then earliest due, then oldest', async () => {
    const outbox = await load();
    const now = Math.floor(Date.now() / 1000);
    const insert = desktop.sql.db.prepare(
      "INSERT INTO upload_queue (id, type, recording_id, status, priority, next_attempt_at, payload_json, created_at) VALUES (?, 'upload_audio', ?, ?, ?, ?, ?, ?)",
    );
    const json = JSON.stringify(payload('x'));
    insert.run('late-due', 'r1', 'pending', 0, now - 10, json, now - 100);
    insert.run('early-due-new', 'r2', 'pending', 0, now - 50, json, now - 5);
    insert.run('early-due-old', 'r3', 'pending', 0, now - 50, json, now - 500);
    insert.run('urgent', 'r4', 'pending', 1, now, json, now);
    insert.run('no-time', 'r5', 'pending', 0, null, json, now - 1);
    insert.run('waiting', 'r6', 'pending', 5, now + 60, json, now - 1000);
    insert.run('busy', 'r7', 'processing', 5, null, json, now - 1000);
    insert.run('parked', 'r8', 'failed', 5, null, json, now - 1000);

    const due = await outbox.getPendingOperations();
    expect(due.map((operation) => operation.id)).toEqual([
      'urgent',
      'no-time',
      'early-due-old',
      'early-due-new',
      'late-due',
    ]);
    expect((await outbox.getPendingOperations(2)).map((operation) => operation.id)).toEqual([
      'urgent',
      'no-time',
    ]);
  });

  it('gives one user only their own operations; an unreadable payload belongs to nobody', async () => {
    const outbox = await load();
    const logged = vi.spyOn(console, 'error').mockImplementation(() => {});
    await outbox.enqueueUpload('op-ben', payload('rec-ben', 'user-ben'));
    await outbox.enqueueUpload('op-ada', payload('rec-ada', 'user-ada'));
    desktop.sql.db
      .prepare(
        "INSERT INTO upload_queue (id, type, recording_id, payload_json, next_attempt_at, created_at) VALUES ('op-bad', 'upload_audio', 'rec-bad', '{broken', 0, 0)",
      )
      .run();
    expect(
      (await outbox.getPendingOperations(10, 'user-ada')).map((operation) => operation.id),
    ).toEqual(['op-ada']);
    expect(
      (await outbox.getPendingOperations(10, 'user-ben')).map((operation) => operation.id),
    ).toEqual(['op-ben']);
    const all = await outbox.getPendingOperations(10);
    expect(all.find((operation) => operation.id === 'op-bad')?.payload).toEqual({});
    expect(logged).toHaveBeenCalledWith(
      '[UploadQueueDB] Failed to parse payload for operation op-bad',
    );
  });

  it('moves operations between their states', async () => {
    // The clock stands still, so that every "now" the queue writes is the test's own
    // (a second turning over between two steps would move them apart).
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(new Date('2026-03-01T09:00:00.900Z'));
    onTestFinished(() => {
      vi.useRealTimers();
    });
    const outbox = await load();
    for (const id of ['a', 'b', 'c', 'd']) await outbox.enqueueUpload(id, payload(`rec-${id}`));
    const now = Math.floor(Date.now() / 1000);
    await outbox.markOperationForRetry('a', 'Network request failed: offline', 2, now + 120);
    await outbox.markOperationForRetry('b', 'gave up', 3, null);
    await outbox.markOperationProcessing('c');
    await outbox.markOperationForRetry('d', 'first', 4, now + 480);
    await outbox.markOperationFailed('d', 'final');
    expect(queue()).toEqual([
      {
        id: 'a',
        status: 'pending',
        retry_count: 2,
        next_attempt_at: now + 120,
        last_error: 'Network request failed: offline',
      },
      { id: 'b', status: 'failed', retry_count: 3, next_attempt_at: null, last_error: 'gave up' },
      { id: 'c', status: 'processing', retry_count: 0, next_attempt_at: now, last_error: null },
      { id: 'd', status: 'failed', retry_count: 4, next_attempt_at: null, last_error: 'final' },
    ]);

    expect(await outbox.makePendingOperationsReady()).toBe(1);
    expect(await outbox.recoverStuckOperations()).toBe(1);
    await outbox.resetOperationForRetry('d');
    expect(queue()).toEqual([
      {
        id: 'a',
        status: 'pending',
        retry_count: 2,
        next_attempt_at: now,
        last_error: 'Network request failed: offline',
      },
      { id: 'b', status: 'failed', retry_count: 3, next_attempt_at: null, last_error: 'gave up' },
      { id: 'c', status: 'pending', retry_count: 0, next_attempt_at: now, last_error: null },
      { id: 'd', status: 'pending', retry_count: 4, next_attempt_at: now, last_error: null },
    ]);
    expect(await outbox.makePendingOperationsReady()).toBe(0);
    expect(await outbox.recoverStuckOperations()).toBe(0);

    expect((await outbox.getLatestOperationForRecording('rec-b'))?.id).toBe('b');
    await outbox.removeOperation('a');
    await outbox.removeOperationsForRecording('rec-b');
    expect(queue().map((row) => row.id)).toEqual(['c', 'd']);
  });
});

describe('local recordings', () => {
  const row = {
    id: 'rec-1',
    title: 'Conversation on Jan 5th at 14:07',
    createdAt: '2025-01-05T14:07:00.000Z',
    recordingAt: '2025-01-05T14:07:00.000Z',
    duration: 65_400,
    size: 2048,
    gradientData: {
      vertices: [{ x: 0, y: 0 }],
      colors: [1],
      themeName: 'Ocean',
      patternName: 'Random',
    },
    localAudioPath: '/data/local_recordings/rec-1.wav',
    mimeType: 'audio/wav',
    uploadStatus: 'queued' as const,
    uploadProgress: 0,
    retryCount: 0,
    userId: 'user-ada',
  };

  it('reads back a row as written, and a second insert of an id fails', async () => {
    const outbox = await load();
    await outbox.insertLocalRecording(row);
    expect(await outbox.listLocalRecordings()).toEqual([
      { ...row, lastError: null, lastAttempt: null },
    ]);
    await expect(outbox.insertLocalRecording(row)).rejects.toThrow(
      /UNIQUE constraint failed: local_recordings.id/,
    );
  });

  it('reads empty columns with their defaults, newest first', async () => {
    const outbox = await load();
    desktop.sql.db.exec(`
      INSERT INTO local_recordings (id, created_at, local_audio_path, upload_status, upload_progress, retry_count)
        VALUES ('old', '2025-01-01', '/a', '', NULL, NULL);
      INSERT INTO local_recordings (id, created_at, local_audio_path) VALUES ('new', '2025-02-01', '/b');
    `);
    const [newest, oldest] = await outbox.listLocalRecordings();
    expect(newest?.id).toBe('new');
    expect(oldest).toEqual({
      id: 'old',
      title: 'Untitled Recording',
      createdAt: '2025-01-01',
      recordingAt: null,
      duration: 0,
      size: 0,
      gradientData: null,
      localAudioPath: '/a',
      mimeType: 'audio/wav',
      uploadStatus: 'queued',
      uploadProgress: 0,
      lastError: null,
      retryCount: 0,
      lastAttempt: null,
      userId: null,
    });
  });

  it.each([
    [{}, 'UPDATE local_recordings SET upload_status = $1 WHERE id = $2'],
    [
      { error: 'x' },
      'UPDATE local_recordings SET upload_status = $1, last_error = $2 WHERE id = $3',
    ],
    [
      { lastAttempt: 9, progress: 0, retryCount: 2 },
      'UPDATE local_recordings SET upload_status = $1, upload_progress = $2, retry_count = $3, last_attempt = $4 WHERE id = $5',
    ],
  ])('numbers the status update for %j', async (options, statement) => {
    const outbox = await load();
    expect(outbox.statusUpdate('rec-1', 'failed', options).statement).toBe(statement);
  });

  it('updates status, progress and errors in place, and deletes the row', async () => {
    const outbox = await load();
    await outbox.insertLocalRecording(row);
    await outbox.updateLocalRecordingStatus('rec-1', 'failed', {
      error: 'offline',
      retryCount: 1,
      lastAttempt: 1700000000,
    });
    await outbox.updateLocalRecordingProgress('rec-1', 42);
    expect(await outbox.getLocalRecording('rec-1')).toMatchObject({
      uploadStatus: 'failed',
      uploadProgress: 42,
      lastError: 'offline',
      retryCount: 1,
      lastAttempt: 1700000000,
    });
    const [local] = await outbox.listLocalRecordings();
    expect(outbox.toLocalOnlyRecording(local!)).toMatchObject({
      id: 'rec-1',
      duration: 65,
      isLocalOnly: true,
      localUploadStatus: 'failed',
      localUploadProgress: 42,
      localError: 'offline',
      hasSummarization: false,
    });
    await outbox.deleteLocalRecording('rec-1');
    expect(await outbox.getLocalRecording('rec-1')).toBeNull();
  });
});

describe('audio files and the hand-off', () => {
  it('writes the audio, a queued row and a due operation', async () => {
    const outbox = await load();
    const audio = new Blob([new Uint8Array([82, 73, 70, 70, 1, 2, 3])], { type: 'audio/wav' });
    const handed = await outbox.handOffRecording({
      audio,
      mimeType: 'audio/webm;codecs=opus',
      duration: 3_500,
      title: 'Conversation on Jan 5th at 14:07',
      userId: 'user-ada',
      trigger: false,
    });
    expect(handed.path).toBe(`${desktop.dataDir}/local_recordings/${handed.recordingId}.webm`);
    expect([...readFileSync(handed.path)]).toEqual([82, 73, 70, 70, 1, 2, 3]);
    const [local] = await outbox.listLocalRecordings();
    expect(local).toMatchObject({
      id: handed.recordingId,
      size: 7,
      duration: 3_500,
      localAudioPath: handed.path,
      mimeType: 'audio/webm;codecs=opus',
      uploadStatus: 'queued',
      userId: 'user-ada',
      gradientData: handed.gradientData,
    });
    expect(local!.recordingAt).toBe(local!.createdAt);
    const [operation] = await outbox.getPendingOperations(1, 'user-ada');
    expect(operation?.payload).toEqual({
      userId: 'user-ada',
      recordingId: handed.recordingId,
      localAudioPath: handed.path,
      mimeType: 'audio/webm;codecs=opus',
      size: 7,
      duration: 3_500,
      title: 'Conversation on Jan 5th at 14:07',
      gradientData: handed.gradientData,
    });
    expect(operation?.id).not.toBe(handed.recordingId);
  });

  it('moves a finished file in, and on a failed write keeps no row and moves the file back', async () => {
    const outbox = await load();
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const spooled = `${desktop.dataDir}/live_recordings/s1/recording.wav`;
    mkdirSync(dirname(spooled), { recursive: true });
    writeFileSync(spooled, new Uint8Array([1, 2, 3, 4]));
    // The operation's id is taken already, so the second insert of the transaction fails.
    desktop.sql.db.exec(
      "INSERT INTO upload_queue (id, type, recording_id, status, payload_json, created_at, updated_at) VALUES ('op-taken', 'upload_audio', 'other', 'failed', '{}', 0, 0)",
    );
    const uuid = vi.spyOn(crypto, 'randomUUID');
    uuid.mockReturnValue('op-taken' as `${string}-${string}-${string}-${string}-${string}`);
    const handOff = {
      audio: { path: spooled, size: 4 },
      duration: 1_000,
      title: 'T',
      userId: 'user-ada',
      recordingId: 'rec-9',
      trigger: false,
    };
    await expect(outbox.handOffRecording(handOff)).rejects.toThrow(/UNIQUE|constraint/);
    expect(await outbox.listLocalRecordings()).toEqual([]);
    expect(existsSync(spooled)).toBe(true);
    expect(existsSync(`${desktop.dataDir}/local_recordings/rec-9.wav`)).toBe(false);
    // Moved back: nothing is left for the next start to clean up.
    expect(desktop.sql.rows('SELECT path FROM uncommitted_audio_files')).toEqual([]);

    uuid.mockReturnValue('op-new' as `${string}-${string}-${string}-${string}-${string}`);
    const handed = await outbox.handOffRecording(handOff);
    expect(handed.path).toBe(`${desktop.dataDir}/local_recordings/rec-9.wav`);
    expect([...readFileSync(handed.path)]).toEqual([1, 2, 3, 4]);
    expect(existsSync(spooled)).toBe(false);
    expect((await outbox.listLocalRecordings()).map((row) => row.id)).toEqual(['rec-9']);
    expect(queue().map((row) => row.id)).toEqual(['op-new', 'op-taken']);
  });

  it('records which spool folder a hand-off came from with its row, and nothing when the write fails', async () => {
    const outbox = await load();
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const spooled = (session: string) => {
      const path = `${desktop.dataDir}/live_recordings/${session}/recording.wav`;
      mkdirSync(dirname(path), { recursive: true });
      writeFileSync(path, new Uint8Array([1, 2]));
      return { path, size: 2 };
    };
    const handOff = (session: string, recordingId: string) => ({
      audio: spooled(session),
      duration: 1_000,
      title: 'T',
      userId: 'user-ada',
      recordingId,
      sessionId: session,
      trigger: false,
    });
    await outbox.handOffRecording(handOff('session_1', 'rec-1'));
    // A second hand-off of the same folder is refused whole: no second row, no second upload.
    await expect(outbox.handOffRecording(handOff('session_1', 'rec-2'))).rejects.toThrow(
      /UNIQUE|constraint/,
    );
    expect((await outbox.listLocalRecordings()).map((row) => row.id)).toEqual(['rec-1']);
    expect(queue()).toHaveLength(1);
    expect(await outbox.wasHandedOff('session_1')).toBe(true);
    expect(await outbox.wasHandedOff('session_2')).toBe(false);

    // The record outlives the upload: the row and the operation go, the hand-off stays known.
    desktop.sql.db.exec('DELETE FROM upload_queue; DELETE FROM local_recordings');
    expect(await outbox.wasHandedOff('session_1')).toBe(true);
  });

  it('removes at the next start the audio a hand-off placed without its row, and no other file', async () => {
    const outbox = await load();
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const folder = `${desktop.dataDir}/local_recordings`;
    const handOff = (recordingId: string, audio: Uint8Array | { copyFrom: string }) => ({
      audio,
      duration: 1_000,
      title: 'T',
      userId: 'user-ada',
      recordingId,
      trigger: false,
    });
    const queued = await outbox.handOffRecording(handOff('rec-queued', new Uint8Array([1, 2])));
    // A sent recording's audio stays after its row has gone.
    const sent = `${folder}/rec-sent.wav`;
    writeFileSync(sent, new Uint8Array([3, 4]));
    // Two hand-offs whose rows were never written (the operation's id is taken), as a kill
    // between placing the audio and committing its row leaves them: a copy and written bytes.
    desktop.sql.db.exec(
      "INSERT INTO upload_queue (id, type, recording_id, status, payload_json, created_at, updated_at) VALUES ('op-taken', 'upload_audio', 'other', 'failed', '{}', 0, 0)",
    );
    const uuid = vi.spyOn(crypto, 'randomUUID');
    uuid.mockReturnValue('op-taken' as `${string}-${string}-${string}-${string}-${string}`);
    const picked = `${desktop.dataDir}/picked.wav`;
    writeFileSync(picked, new Uint8Array([5, 6]));
    await expect(
      outbox.handOffRecording(handOff('rec-copied', { copyFrom: picked })),
    ).rejects.toThrow(/UNIQUE|constraint/);
    await expect(
      outbox.handOffRecording(handOff('rec-written', new Uint8Array([7]))),
    ).rejects.toThrow(/UNIQUE|constraint/);
    uuid.mockRestore();
    expect(existsSync(`${folder}/rec-copied.wav`)).toBe(true);
    expect(existsSync(`${folder}/rec-written.wav`)).toBe(true);

    // The next start of the page.
    vi.resetModules();
    const next = await load();
    await next.removeUncommittedAudio();
    expect(existsSync(`${folder}/rec-copied.wav`)).toBe(false);
    expect(existsSync(`${folder}/rec-written.wav`)).toBe(false);
    expect(existsSync(queued.path)).toBe(true);
    expect(existsSync(sent)).toBe(true);
    expect(existsSync(picked)).toBe(true);
    expect(desktop.sql.rows('SELECT path FROM uncommitted_audio_files')).toEqual([]);
    // A hand-off after it is kept as ever.
    const later = await next.handOffRecording(handOff('rec-later', new Uint8Array([8])));
    expect([...readFileSync(later.path)]).toEqual([8]);
    expect((await next.listLocalRecordings()).map((row) => row.id).sort()).toEqual([
      'rec-later',
      'rec-queued',
    ]);
  });

  it('reads, checks and deletes files; a file already gone is fine', async () => {
    const outbox = await load();
    const logged = vi.mocked(console.log);
    const { path } = await outbox.saveRecordingAudio('rec-1', new Uint8Array([1, 2]), 'audio/mpeg');
    expect(path.endsWith('/local_recordings/rec-1.mp3')).toBe(true);
    expect([...(await outbox.readRecordingAudio(path))]).toEqual([1, 2]);
    expect(await outbox.recordingAudioExists(path)).toBe(true);
    await outbox.deleteRecordingAudio(path);
    await outbox.deleteRecordingAudio(path);
    expect(existsSync(path)).toBe(false);
    expect(logged).toHaveBeenCalledWith(`[AudioStore] Deleted file: ${path}`);
    expect(logged).toHaveBeenCalledWith(`[AudioStore] File already deleted or not found: ${path}`);
    expect(await outbox.recordingAudioExists('/elsewhere/x.wav')).toBe(false);
  });
});

describe('outside the desktop', () => {
  it('does nothing, reads nothing and refuses audio storage', async () => {
    installHost(undefined);
    const outbox = await load();
    await outbox.enqueueUpload('op', payload('rec'));
    await outbox.insertLocalRecording({
      ...payload('rec'),
      id: 'rec',
      createdAt: 'x',
      localAudioPath: '/x',
      uploadStatus: 'queued',
      uploadProgress: 0,
      retryCount: 0,
    });
    expect(await outbox.getPendingOperations()).toEqual([]);
    expect(await outbox.listLocalRecordings()).toEqual([]);
    expect(await outbox.makePendingOperationsReady()).toBe(0);
    expect(await outbox.recordingAudioExists('/x')).toBe(false);
    await expect(
      outbox.saveRecordingAudio('rec', new Uint8Array([1]), 'audio/wav'),
    ).rejects.toThrow('Audio storage is only available in desktop mode');
    expect(desktop.host.invoke).not.toHaveBeenCalled();
  });
});
