// The browser's fallback store, on an in-memory IndexedDB.
import { IDBFactory } from 'fake-indexeddb';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installHost } from '../../../platform/fake-host';
import { keepLocalDataFor } from '../../../test/fake-identity';

beforeEach(async () => {
  vi.stubGlobal('indexedDB', new IDBFactory());
  installHost(undefined);
  await keepLocalDataFor('user-ada');
});
afterEach(() => vi.unstubAllGlobals());

const load = async () => ({
  ...(await import('./recordings-cache')),
  ...(await import('./meetings')),
  ...(await import('./wipe')),
  ...(await import('./browser-store')),
});

describe('browser fallback store', () => {
  it('sorts by parsed times, else 0, keeping key order for equal times', async () => {
    const cache = await load();
    await cache.upsertCachedRecordings([
      { id: 'a', createdAt: '2025-01-01T00:00:00Z' },
      { id: 'b', recordingAt: '2025-03-01T10:00:00+01:00' },
      { id: 'c', recordingAt: '2025-03-01T09:00:00Z' },
      { id: 'd' },
      { id: 'e', recordingAt: '2025-01-01T00:00:00Z' },
    ]);
    expect((await cache.getCachedRecordings()).map((r) => r.id)).toEqual(['b', 'c', 'a', 'e', 'd']);
  });

  it('clears before writing only when asked to replace', async () => {
    const cache = await load();
    await cache.upsertCachedRecordings([{ id: 'old' }]);
    await cache.replaceCachedRecordings([{ id: 'new' }], { replace: false });
    expect((await cache.getCachedRecordings()).map((r) => r.id).sort()).toEqual(['new', 'old']);
    await cache.replaceCachedRecordings([{ id: 'only' }], { replace: true });
    expect((await cache.getCachedRecordings()).map((r) => r.id)).toEqual(['only']);
    await cache.replaceCachedRecordings([], { replace: true });
    expect(await cache.getCachedRecordings()).toEqual([]);
  });

  it('deletes a recording together with its detail', async () => {
    const cache = await load();
    const detail = { recording: { id: 'r1' } };
    await cache.upsertCachedRecordings([{ id: 'r1', title: 'Kept whole' }]);
    await cache.saveCachedRecordingDetail('r1', detail);
    expect(await cache.getCachedRecordingDetail('r1')).toEqual(detail);
    await cache.deleteCachedRecording('r1');
    expect(await cache.getCachedRecordings()).toEqual([]);
    expect(await cache.getCachedRecordingDetail('r1')).toBeNull();
  });

  it('empties every store, and the desktop-only wipe does nothing here', async () => {
    const cache = await load();
    await cache.upsertCachedRecordings([{ id: 'r1' }]);
    await cache.saveCachedRecordingDetail('r1', { recording: { id: 'r1' } });
    await cache.wipeLocalDatabase();
    expect(await cache.getCachedRecordings()).toHaveLength(1);
    await cache.clearBrowserCache();
    expect(await cache.getCachedRecordings()).toEqual([]);
    expect(await cache.getCachedRecordingDetail('r1')).toBeNull();
    expect(await cache.getCachedMeetings()).toEqual([]);
  });

  it('logs and rejects a failed write, and opens again after a failed open', async () => {
    const cache = await load();
    const logged = vi.spyOn(console, 'error').mockImplementation(() => {});
    await expect(cache.upsertCachedRecordings([{ title: 'no id' } as never])).rejects.toThrow();
    expect(logged).toHaveBeenCalledWith(
      '[IndexedDB] Failed to save recordings:',
      expect.anything(),
    );

    const factory = new IDBFactory();
    const open = vi.spyOn(factory, 'open');
    open.mockImplementationOnce(() => {
      throw new Error('storage disabled');
    });
    vi.stubGlobal('indexedDB', factory);
    const fresh = await (async () => {
      vi.resetModules();
      await keepLocalDataFor('user-ada');
      return import('./recordings-cache');
    })();
    await expect(fresh.getCachedRecordings()).rejects.toThrow('storage disabled');
    expect(logged).toHaveBeenCalledWith('[IndexedDB] Failed to open database:', expect.any(Error));
    expect(await fresh.getCachedRecordings()).toEqual([]);
  });
});
