import { renderHook, waitFor } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import type { Recording } from '../../../lib/recordings/model/types';
import { queryWrapper } from '../../../test/query-client';
import { useServerRecordings } from './useServerRecordings';

// The local copy holds Ada's list; Ben is given nothing of it.
vi.mock('../../../lib/recordings/cache/early-list-read', () => ({
  takeCachedList: (uid: string) =>
    Promise.resolve(uid === 'user-ben' ? [] : [{ id: 'ada-1', title: 'Ada planning' }]),
}));

const ids = (recordings: Recording[]) => recordings.map((recording) => recording.id);

describe('the library list before the service answers', () => {
  it('shows the local copy to its user only, also when another signs in while it is up', async () => {
    const { result, rerender } = renderHook(
      ({ uid }: { uid: string }) => useServerRecordings(uid, { enableRemote: false }),
      { initialProps: { uid: 'user-ada' }, wrapper: queryWrapper() },
    );
    await waitFor(() => expect(ids(result.current.recordings)).toEqual(['ada-1']));

    rerender({ uid: 'user-ben' });
    expect(ids(result.current.recordings)).toEqual([]);
    await waitFor(() => expect(result.current.isLoading).toBe(false));
    expect(ids(result.current.recordings)).toEqual([]);
  });
});
