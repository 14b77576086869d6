import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { Recording } from '../model/types';

const getCachedRecordings = vi.fn<() => Promise<Recording[]>>();
vi.mock('./recordings-cache', () => ({ getCachedRecordings: () => getCachedRecordings() }));

const rows = (...ids: string[]): Recording[] => ids.map((id) => ({ id }));

async function load(owner: string | null = 'user-ada') {
  const { setLocalDataOwner } = await import('../../session/local-data-owner');
  setLocalDataOwner(owner);
  return { ...(await import('./early-list-read')), setLocalDataOwner };
}

describe('the list read ahead of the library', () => {
  beforeEach(() => {
    vi.resetModules();
    localStorage.clear();
    getCachedRecordings.mockReset();
  });

  it('hands the read started at start-up to its owner without a second read', async () => {
    const { readCachedListAhead, takeCachedList } = await load();
    getCachedRecordings.mockResolvedValueOnce(rows('a', 'b'));
    readCachedListAhead();
    expect(getCachedRecordings).toHaveBeenCalledTimes(1);
    expect(await takeCachedList('user-ada')).toEqual(rows('a', 'b'));
    expect(getCachedRecordings).toHaveBeenCalledTimes(1);
  });

  it('reads afresh when nothing was read ahead, or the read ahead was taken already', async () => {
    const { readCachedListAhead, takeCachedList } = await load();
    getCachedRecordings.mockResolvedValue(rows('now'));
    expect(await takeCachedList('user-ada')).toEqual(rows('now'));
    readCachedListAhead();
    await takeCachedList('user-ada');
    expect(await takeCachedList('user-ada')).toEqual(rows('now'));
    expect(getCachedRecordings).toHaveBeenCalledTimes(3);
  });

  it("never hands over rows read before the session ended (another user's list)", async () => {
    const { readCachedListAhead, takeCachedList } = await load();
    const { endSession } = await import('../../session/session-writes');
    getCachedRecordings.mockResolvedValueOnce(rows('previous-user')).mockResolvedValueOnce([]);
    readCachedListAhead();
    await endSession();
    expect(await takeCachedList('user-ada')).toEqual([]);
  });

  it('gives nothing kept here to a user other than its owner, and reads nothing without one', async () => {
    const { readCachedListAhead, takeCachedList, setLocalDataOwner } = await load();
    getCachedRecordings.mockResolvedValue(rows('ada-1'));
    readCachedListAhead();
    expect(await takeCachedList('user-ben')).toEqual([]);
    expect(await takeCachedList('user-ben')).toEqual([]);

    setLocalDataOwner(null);
    getCachedRecordings.mockClear();
    readCachedListAhead();
    expect(await takeCachedList('user-ada')).toEqual([]);
    expect(getCachedRecordings).not.toHaveBeenCalled();
  });

  it('leaves a failed read ahead to the library as a failure', async () => {
    const { readCachedListAhead, takeCachedList } = await load();
    getCachedRecordings.mockRejectedValueOnce(new Error('database gone'));
    readCachedListAhead();
    await expect(takeCachedList('user-ada')).rejects.toThrow('database gone');
  });
});
