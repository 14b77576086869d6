import { beforeEach, describe, expect, it, vi } from 'vitest';
import { MemorySpoolFs } from '../audio/memory-spool-fs';
import { PcmSpool } from '../audio/pcm-spool';
import { removeSessionFolder, writeManifest } from './recording-manifest';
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

const notHandedOff = () => Promise.resolve(false);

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
      handedOff: notHandedOff,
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
      handedOff: notHandedOff,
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
        handedOff: notHandedOff,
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

  it('removes without handing on again a folder whose recording was handed off already', async () => {
    const fs = new MemorySpoolFs();
    await leaveRecording(fs, 'sent', 64_000);
    await leaveRecording(fs, 'sent-by-bob', 64_000, 'user-bob');
    await leaveRecording(fs, 'crashed', 3_200);
    const asked: string[] = [];
    const kept: string[] = [];
    const count = await recoverInterruptedRecordings(fs, 'live', {
      owner: 'user-ada',
      isActive: () => false,
      handedOff: (sessionId) => {
        asked.push(sessionId);
        return Promise.resolve(sessionId.startsWith('sent'));
      },
      keep: (recording) => {
        kept.push(recording.sessionId);
        return Promise.resolve();
      },
    });
    expect(count).toBe(1);
    expect(kept).toEqual(['crashed']);
    expect(asked.sort()).toEqual(['crashed', 'sent', 'sent-by-bob']);
    expect(await fs.list('live')).toEqual([]);
  });

  it('leaves a folder for the next start when it cannot tell whether it was handed off', async () => {
    const fs = new MemorySpoolFs();
    await leaveRecording(fs, 'crashed', 3_200);
    const keep = vi.fn(() => Promise.resolve());
    const count = await recoverInterruptedRecordings(fs, 'live', {
      owner: 'user-ada',
      isActive: () => false,
      handedOff: () => Promise.reject(new Error('database is locked')),
      keep,
    });
    expect(count).toBe(0);
    expect(keep).not.toHaveBeenCalled();
    expect(await fs.list('live')).toEqual(['crashed']);
  });

  it('cleans up a folder whose removal stopped halfway, its note already gone', async () => {
    const fs = new MemorySpoolFs();
    await leaveRecording(fs, 'half-removed', 3_200);
    await fs.remove('live/half-removed/session.json');
    const keep = vi.fn(() => Promise.resolve());
    const warned = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    await recoverInterruptedRecordings(fs, 'live', {
      owner: 'user-ada',
      isActive: () => false,
      handedOff: notHandedOff,
      keep,
    });
    expect(keep).not.toHaveBeenCalled();
    expect(await fs.list('live')).toEqual([]);
    expect(warned).not.toHaveBeenCalled();
  });
});

describe('removing a spool folder', () => {
  it('takes the note last, so a removal cut short never leaves audio without its note', async () => {
    const fs = new MemorySpoolFs();
    await leaveRecording(fs, 'done', 3_200);
    const removed: string[] = [];
    const remove = fs.remove.bind(fs);
    vi.spyOn(fs, 'remove').mockImplementation((path) => {
      removed.push(path);
      return remove(path);
    });
    await removeSessionFolder(fs, 'live/done');
    expect(removed).toEqual(['live/done/input-0000.pcm', 'live/done/session.json', 'live/done']);
    expect(await fs.list('live')).toEqual([]);
  });
});
