// The outbox's statements on real SQLite with the host's schema, through the page's
// wrappers as the desktop runs them.
import { describe, expect, it, onTestFinished, vi } from 'vitest';
import { installHost } from '../../../platform/fake-host';
import { outboxOnRealDatabase } from './outbox-harness';

const { desktop, load, queue } = outboxOnRealDatabase();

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
    const [row] = desktop().sql.rows<{ payload_json: string }>(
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
    const insert = desktop().sql.db.prepare(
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
    desktop()
      .sql.db.prepare(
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
    desktop().sql.db.exec(`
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
    expect(desktop().host.invoke).not.toHaveBeenCalled();
  });
});
