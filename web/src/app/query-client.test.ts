import { QueryObserver } from '@tanstack/react-query';
import { describe, expect, it, vi } from 'vitest';
import { NetworkRequesterError } from '../lib/api/errors';
import { createQueryClient, refetchFailedWhenBack } from './query-client';

const timedOut = () =>
  new NetworkRequesterError('The service did not answer in time.', 0, null, undefined, true);

describe('the query client on a stalled service', () => {
  it('shows a timed-out call at once, and fetches it again when the window gets focus or the network returns', async () => {
    const client = createQueryClient();
    const fetcher = vi
      .fn<() => Promise<string>>()
      .mockRejectedValueOnce(timedOut())
      .mockRejectedValueOnce(timedOut())
      .mockResolvedValue('recordings');
    const observer = new QueryObserver(client, { queryKey: ['recordings'], queryFn: fetcher });
    const seen: string[] = [];
    const stopObserving = observer.subscribe((result) => seen.push(result.status));
    const stop = refetchFailedWhenBack(client);

    await vi.waitFor(() => expect(observer.getCurrentResult().status).toBe('error'));
    expect(fetcher).toHaveBeenCalledTimes(1);

    window.dispatchEvent(new Event('online'));
    await vi.waitFor(() => expect(fetcher).toHaveBeenCalledTimes(2));
    await vi.waitFor(() => expect(observer.getCurrentResult().status).toBe('error'));
    window.dispatchEvent(new Event('focus'));
    await vi.waitFor(() => expect(observer.getCurrentResult().data).toBe('recordings'));

    // A query that succeeded is not fetched again by focus.
    window.dispatchEvent(new Event('focus'));
    await new Promise((resolve) => setTimeout(resolve, 10));
    expect(fetcher).toHaveBeenCalledTimes(3);
    stop();
    stopObserving();
    client.clear();
  });
});
