import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { networkRequester } from '../../../lib/api/network-requester';
import { useMeetingSearch } from './search-recordings';
import { queryWrapper, testQueryClient } from '../../../test/query-client';

const tick = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));

describe('useMeetingSearch', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => {
    vi.useRealTimers();
    vi.restoreAllMocks();
  });

  it('sends one request 250 ms after typing stops, and answers the same text from the cache for 30 s', async () => {
    const get = vi.spyOn(networkRequester, 'get').mockResolvedValue({
      ok: true,
      status: 200,
      headers: new Headers(),
      data: { data: { recordings: [{ id: 'r1', title: 'Budget' }] } },
    });
    const queryClient = testQueryClient();
    const wrapper = queryWrapper(queryClient);
    const { result, rerender } = renderHook(
      ({ query }) => useMeetingSearch({ userId: 'u1', query }),
      {
        wrapper,
        initialProps: { query: '' },
      },
    );
    for (const query of ['b', 'bu', 'bud ']) {
      rerender({ query });
      await tick(100);
      expect(result.current.isLoading).toBe(true);
    }
    expect(get).not.toHaveBeenCalled();
    await tick(250);
    expect(get).toHaveBeenCalledExactlyOnceWith('/api/v1/search', {
      query: { q: 'bud', searchType: 'hybrid_semantic', sort: 'relevance', limit: 100 },
    });
    await tick(10);
    expect(result.current).toMatchObject({
      isLoading: false,
      hasFetched: true,
      recordings: [{ id: 'r1' }],
    });

    rerender({ query: '' });
    await tick(300);
    expect(result.current.recordings).toEqual([]);
    rerender({ query: 'bud' });
    await tick(300);
    expect(get).toHaveBeenCalledTimes(1);
    await tick(30_000);
    rerender({ query: 'budget' });
    await tick(300);
    rerender({ query: 'bud' });
    await tick(300);
    expect(get).toHaveBeenCalledTimes(3);
  });
});
