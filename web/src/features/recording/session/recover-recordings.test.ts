import { beforeEach, describe, expect, it, vi } from 'vitest';
import { MemorySpoolFs } from '../audio/memory-spool-fs';
import { PcmSpool } from '../audio/pcm-spool';
import { writeManifest } from './recording-manifest';
import { recoverInterruptedRecordings, type InterruptedRecording } from './recover-recordings';

beforeEach(() => {
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
});

async function leaveRecording(
  fs: MemorySpoolFs,
  sessionId: string,
  micBytes: number,
  userId: string | null = 'user-ada',
) {
  const folder = `live/${sessionId}`;
  await writeManifest(fs, folder, { sessionId, startTime: 1_000, userId });
  const spool = new PcmSpool(fs, folder, 'input', () => undefined);
  spool.push(new Uint8Array(micBytes).fill(7));
  await spool.flush();
}

describe('recovering interrupted recordings', () => {
  it('hands on audio left by a crash, skips running ones, drops empty ones', async () => {
    const fs = new MemorySpoolFs();
    await leaveRecording(fs, 'crashed', 64_000);
    await leaveRecording(fs, 'running', 3_200);
    await writeManifest(fs, 'live/empty', { sessionId: 'empty', startTime: 1, userId: null });
    const kept: InterruptedRecording[] = [];
    const count = await recoverInterruptedRecordings(fs, 'live', {
      owner: 'user-ada',
      isActive: (id) => id === 'running',
      keep: (recording) => {
        kept.push(recording);
        return Promise.resolve();
      },
    });
    expect(count).toBe(1);
    expect(kept).toHaveLength(1);
    expect(kept[0]).toMatchObject({
      sessionId: 'crashed',
      duration: 2_000,
      startTime: 1_000,
      userId: 'user-ada',
      wav: { path: 'live/crashed/recording.wav', size: 64_044, channels: 1 },
    });
    expect(await fs.list('live')).toEqual(['running']);
  });

  it('keeps the folder for the next start when the hand-off fails', async () => {
    const fs = new MemorySpoolFs();
    await leaveRecording(fs, 'crashed', 320);
    const options = {
      owner: 'user-ada',
      isActive: () => false,
      keep: () => Promise.reject(new Error('database is locked')),
    };
    expect(await recoverInterruptedRecordings(fs, 'live', options)).toBe(0);
    expect(await fs.list('live')).toEqual(['crashed']);
    const again = await recoverInterruptedRecordings(fs, 'live', {
      ...options,
      keep: () => Promise.resolve(),
    });
    expect(again).toBe(1);
    expect(await fs.list('live')).toEqual([]);
  });

  it('hands on only the recordings of the signed-in user and leaves every other folder as it is', async () => {
    const fs = new MemorySpoolFs();
    await leaveRecording(fs, 'ada', 320);
    await leaveRecording(fs, 'bob', 320, 'user-bob');
    await leaveRecording(fs, 'nobody', 320, null);
    await writeManifest(fs, 'live/bob-empty', {
      sessionId: 'bob-empty',
      startTime: 1,
      userId: 'user-bob',
    });
    const recover = (owner: string) => {
      const kept: InterruptedRecording[] = [];
      const done = recoverInterruptedRecordings(fs, 'live', {
        owner,
        isActive: () => false,
        keep: (recording) => {
          kept.push(recording);
          return Promise.resolve();
        },
      });
      return done.then(() => kept.map(({ sessionId, userId }) => [sessionId, userId]));
    };
    expect(await recover('user-ada')).toEqual([['ada', 'user-ada']]);
    expect((await fs.list('live')).sort()).toEqual(['bob', 'bob-empty', 'nobody']);
    expect(await recover('user-bob')).toEqual([['bob', 'user-bob']]);
    expect(await fs.list('live')).toEqual(['nobody']);
  });
});
