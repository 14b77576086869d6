// A restore from the recycle bin puts the recording back into every list that shows it:
// the user's own and, for an organisation's owner or admin, the organisation's.
import { act, renderHook } from '@testing-library/react';
import { expect, it, vi } from 'vitest';
import { recordingListKey } from '../../../lib/recordings/query-keys';
import { queryWrapper, testQueryClient } from '../../../test/query-client';
import { recycleBinQuery } from '../api/recycle-bin';
import { useRecycleBin } from './useRecycleBin';

vi.mock('../../../lib/api/network-requester', () => ({
  networkRequester: { get: () => Promise.resolve({ data: { items: [], total: 0 } }) },
}));
vi.mock('../api/restore-recording', () => ({ restoreRecordingById: () => Promise.resolve({}) }));
vi.mock('../api/bulk-bin-actions', () => ({
  bulkRestore: () => Promise.resolve({}),
  bulkDelete: () => Promise.resolve({}),
}));

it.each([
  [
    'one restored item',
    (bin: ReturnType<typeof useRecycleBin>) => bin.restoreItem('bin-1', 'rec-1'),
  ],
  [
    'several restored at once',
    (bin: ReturnType<typeof useRecycleBin>) => bin.bulkRestore(['bin-1']),
  ],
])(
  'marks the own and the organisation’s recording lists stale after %s',
  async (_case, restore) => {
    const client = testQueryClient();
    const ownList = recordingListKey;
    const orgList = ['org-recordings', 'list', 'org-1', {}];
    client.setQueryData(recycleBinQuery(1, 20).queryKey, { items: [], total: 0 });
    client.setQueryData(ownList, { pages: [], pageParams: [] });
    client.setQueryData(orgList, { recordings: [] });
    const { result } = renderHook(() => useRecycleBin(), { wrapper: queryWrapper(client) });
    await act(() => restore(result.current));
    expect(client.getQueryState(ownList)?.isInvalidated).toBe(true);
    expect(client.getQueryState(orgList)?.isInvalidated).toBe(true);
  },
);
