import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { Recording } from '../model/types';

const getCachedRecordings = vi.fn<() => Promise<Recording[]>>();
vi.mock('./recordings-cache', () => ({ getCachedRecordings: () => getCachedRecordings() }));

const rows = (...ids: string[]): Recording[] => ids.map((id) => ({ id }));

describe('the list read ahead of the library', () => {
  beforeEach(() => {
    vi.resetModules();
    getCachedRecordings.mockReset();
  });

  it('hands the read started at start-up to the library without a second read', async () => {
    const { readCachedListAhead, takeCachedList } = await import('./early-list-read');
    getCachedRecordings.mockResolvedValueOnce(rows('a', 'b'));
    readCachedListAhead();
    expect(getCachedRecordings).toHaveBeenCalledTimes(1);
    expect(await takeCachedList()).toEqual(rows('a', 'b'));
    expect(getCachedRecordings).toHaveBeenCalledTimes(1);
  });

  it('reads afresh when nothing was read ahead, or the read ahead was taken already', async () => {
    const { readCachedListAhead, takeCachedList } = await import('./early-list-read');
    getCachedRecordings.mockResolvedValue(rows('now'));
    expect(await takeCachedList()).toEqual(rows('now'));
    readCachedListAhead();
    await takeCachedList();
    expect(await takeCachedList()).toEqual(rows('now'));
    expect(getCachedRecordings).toHaveBeenCalledTimes(3);
  });

  it("never hands over rows read before the session ended (another user's list)", async () => {
    const { readCachedListAhead, takeCachedList } = await import('./early-list-read');
    const { endSession } = await import('../../session/session-writes');
    getCachedRecordings.mockResolvedValueOnce(rows('previous-user')).mockResolvedValueOnce([]);
    readCachedListAhead();
    await endSession();
    expect(await takeCachedList()).toEqual([]);
  });

  it('leaves a failed read ahead to the library as a failure', async () => {
    const { readCachedListAhead, takeCachedList } = await import('./early-list-read');
    getCachedRecordings.mockRejectedValueOnce(new Error('database gone'));
    readCachedListAhead();
    await expect(takeCachedList()).rejects.toThrow('database gone');
  });
});
