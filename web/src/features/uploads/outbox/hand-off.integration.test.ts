// The hand-off of a recording to the outbox: its audio file, its rows, and what a start
// clears of a hand-off cut short, on real SQLite and a temporary data folder.
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname } from 'node:path';
import { describe, expect, it, vi } from 'vitest';
import { outboxOnRealDatabase } from './outbox-harness';

const { desktop, load, queue } = outboxOnRealDatabase();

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
    expect(handed.path).toBe(`${desktop().dataDir}/local_recordings/${handed.recordingId}.webm`);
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
    const spooled = `${desktop().dataDir}/live_recordings/s1/recording.wav`;
    mkdirSync(dirname(spooled), { recursive: true });
    writeFileSync(spooled, new Uint8Array([1, 2, 3, 4]));
    // The operation's id is taken already, so the second insert of the transaction fails.
    desktop().sql.db.exec(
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
    expect(existsSync(`${desktop().dataDir}/local_recordings/rec-9.wav`)).toBe(false);
    // Moved back: nothing is left for the next start to clean up.
    expect(desktop().sql.rows('SELECT path FROM uncommitted_audio_files')).toEqual([]);

    uuid.mockReturnValue('op-new' as `${string}-${string}-${string}-${string}-${string}`);
    const handed = await outbox.handOffRecording(handOff);
    expect(handed.path).toBe(`${desktop().dataDir}/local_recordings/rec-9.wav`);
    expect([...readFileSync(handed.path)]).toEqual([1, 2, 3, 4]);
    expect(existsSync(spooled)).toBe(false);
    expect((await outbox.listLocalRecordings()).map((row) => row.id)).toEqual(['rec-9']);
    expect(queue().map((row) => row.id)).toEqual(['op-new', 'op-taken']);
  });

  it('records which spool folder a hand-off came from with its row, and nothing when the write fails', async () => {
    const outbox = await load();
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const spooled = (session: string) => {
      const path = `${desktop().dataDir}/live_recordings/${session}/recording.wav`;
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
    desktop().sql.db.exec('DELETE FROM upload_queue; DELETE FROM local_recordings');
    expect(await outbox.wasHandedOff('session_1')).toBe(true);
  });

  it('removes at the next start the audio a hand-off placed without its row, and no other file', async () => {
    const outbox = await load();
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const folder = `${desktop().dataDir}/local_recordings`;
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
    desktop().sql.db.exec(
      "INSERT INTO upload_queue (id, type, recording_id, status, payload_json, created_at, updated_at) VALUES ('op-taken', 'upload_audio', 'other', 'failed', '{}', 0, 0)",
    );
    const uuid = vi.spyOn(crypto, 'randomUUID');
    uuid.mockReturnValue('op-taken' as `${string}-${string}-${string}-${string}-${string}`);
    const picked = `${desktop().dataDir}/picked.wav`;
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
    expect(desktop().sql.rows('SELECT path FROM uncommitted_audio_files')).toEqual([]);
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
