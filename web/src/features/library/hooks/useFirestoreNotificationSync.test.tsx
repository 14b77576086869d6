import { QueryClientProvider, type InfiniteData } from '@tanstack/react-query';
import { act, renderHook } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { AuthContext, type AuthContextValue } from '../../../lib/auth/useAuth';
import type { RecordingsPage } from '../api/recordings-page';
import type { ChangeFeed, ChangeFeedListener } from '../change-feed/change-feed';
import { useFirestoreNotificationSync } from './useFirestoreNotificationSync';
import { testQueryClient } from '../../../test/query-client';

function fakeFeed() {
  const listeners: ChangeFeedListener[] = [];
  const listen = vi.fn((_uid: string, listener: ChangeFeedListener) => {
    listeners.push(listener);
    return () => {};
  });
  const feed: ChangeFeed = { listen };
  return { feed, listen, latest: () => listeners.at(-1)! };
}

function setup(feed: ChangeFeed) {
  const queryClient = testQueryClient();
  queryClient.setQueryData<InfiniteData<RecordingsPage, string | undefined>>(
    ['recordings', 'infinite'],
    {
      pages: [{ data: [{ id: 'a' }, { id: 'b' }] }],
      pageParams: [undefined],
    },
  );
  queryClient.setQueryData(['recordingDetail', 'a'], { recording: { id: 'a' } });
  const auth = { user: { uid: 'u1' } } as AuthContextValue;
  const wrapper = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={queryClient}>
      <AuthContext.Provider value={auth}>{children}</AuthContext.Provider>
    </QueryClientProvider>
  );
  renderHook(() => useFirestoreNotificationSync(feed), { wrapper });
  const ids = () =>
    queryClient
      .getQueryData<InfiniteData<RecordingsPage>>(['recordings', 'infinite'])!
      .pages[0]!.data.map((r) => r.id);
  return { queryClient, ids };
}

const deletedA = { id: 'n2', status: 'deleted', recordingId: 'a', type: 'recording_deleted' };

describe('the change feed', () => {
  beforeEach(() => {
    vi.spyOn(console, 'log').mockImplementation(() => {});
    vi.spyOn(console, 'error').mockImplementation(() => {});
  });
  afterEach(() => {
    vi.useRealTimers();
    vi.restoreAllMocks();
  });

  it('takes the first snapshot as the baseline; a later "deleted" removes the recording at once', () => {
    const { feed, latest } = fakeFeed();
    const { queryClient, ids } = setup(feed);
    act(() => latest().next(deletedA));
    expect(ids()).toEqual(['a', 'b']);
    act(() => latest().next(deletedA));
    expect(ids()).toEqual(['a', 'b']);
    act(() => latest().next({ ...deletedA, id: 'n3' }));
    expect(ids()).toEqual(['b']);
    expect(queryClient.getQueryData(['recordingDetail', 'a'])).toBeUndefined();
  });

  it('invalidates only the named recording for other changes', () => {
    const { feed, latest } = fakeFeed();
    const { queryClient } = setup(feed);
    act(() => latest().next(null));
    act(() => latest().next({ id: 'n4', status: 'completed', recordingId: 'a' }));
    expect(queryClient.getQueryState(['recordingDetail', 'a'])?.isInvalidated).toBe(true);
    expect(queryClient.getQueryState(['recordings', 'infinite'])?.isInvalidated).toBe(true);
  });

  it('applies a status update written to the same notification, and not the same one twice', () => {
    const { feed, latest } = fakeFeed();
    const { queryClient } = setup(feed);
    const processing = { id: 'n5', status: 'processing', recordingId: 'a', createdAt: 1 };
    act(() => latest().next(processing));
    act(() => latest().next({ ...processing, status: 'completed', createdAt: 2 }));
    expect(queryClient.getQueryState(['recordingDetail', 'a'])?.isInvalidated).toBe(true);

    queryClient.setQueryData(['recordingDetail', 'a'], { recording: { id: 'a' } });
    act(() => latest().next({ ...processing, status: 'completed', createdAt: 2 }));
    expect(queryClient.getQueryState(['recordingDetail', 'a'])?.isInvalidated).toBe(false);
  });

  it('listens again after an error with growing pauses, and applies what arrived meanwhile', async () => {
    vi.useFakeTimers();
    const { feed, listen, latest } = fakeFeed();
    const { ids } = setup(feed);
    act(() => latest().next({ id: 'n1', status: 'completed', recordingId: 'b' }));
    act(() => latest().error(new Error('unavailable')));
    await act(() => vi.advanceTimersByTimeAsync(999));
    expect(listen).toHaveBeenCalledTimes(1);
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(listen).toHaveBeenCalledTimes(2);
    act(() => latest().error(new Error('unavailable')));
    await act(() => vi.advanceTimersByTimeAsync(1_999));
    expect(listen).toHaveBeenCalledTimes(2);
    await act(() => vi.advanceTimersByTimeAsync(1));
    act(() => latest().next(deletedA));
    expect(ids()).toEqual(['b']);
  });
});
