import { beforeEach, describe, expect, it, vi } from 'vitest';
import { MemorySpoolFs } from '../audio/memory-spool-fs';
import { PcmSpool } from '../audio/pcm-spool';
import { writeManifest } from './recording-manifest';
import { recoverInterruptedRecordings, type InterruptedRecording } from './recover-recordings';

beforeEach(() => {
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
});

async function leaveRecording(fs: MemorySpoolFs, sessionId: string, micBytes: number) {
  const folder = `live/${sessionId}`;
  await writeManifest(fs, folder, { sessionId, startTime: 1_000, userId: 'user-ada' });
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
});
