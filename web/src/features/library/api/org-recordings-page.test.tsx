import { act, renderHook, waitFor } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { NetworkRequesterError } from '../../../lib/api/errors';
import { networkRequester } from '../../../lib/api/network-requester';
import { SERVICE_UNREACHABLE } from '../../../lib/api/service-failure-text';
import { queryWrapper } from '../../../test/query-client';
import { useOrgRecordingsQuery } from './org-recordings-page';

describe("the organisation's list when the service fails", () => {
  it('keeps the failure said while it is asked again, until an answer comes', async () => {
    const refused = new NetworkRequesterError("Couldn't connect to server", 0, null);
    let answer: (data: unknown) => void = () => {};
    const get = vi
      .spyOn(networkRequester, 'get')
      .mockRejectedValueOnce(refused)
      .mockImplementationOnce(
        () =>
          new Promise((resolve) => {
            answer = (data) => resolve({ ok: true, status: 200, headers: new Headers(), data });
          }),
      );
    const { result } = renderHook(() => useOrgRecordingsQuery('org-north', {}), {
      wrapper: queryWrapper(),
    });
    await waitFor(() => expect(result.current.error).toBe(SERVICE_UNREACHABLE));

    act(() => void result.current.refresh());
    await waitFor(() => expect(get).toHaveBeenCalledTimes(2));
    expect(result.current.error).toBe(SERVICE_UNREACHABLE);

    act(() => answer({ data: [{ id: 'r-1', title: 'Planning' }], totalCount: 1 }));
    await waitFor(() => expect(result.current.recordings).toHaveLength(1));
    expect(result.current.error).toBeNull();
  });
});
