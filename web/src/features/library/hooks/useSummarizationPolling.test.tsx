import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { RecordingDetail } from '../../../lib/recordings/model/types';
import { fetchRecordingDetail } from '../api/recording-detail';
import { useSummarizationPolling } from './useSummarizationPolling';
import { queryWrapper, testQueryClient } from '../../../test/query-client';

vi.mock('../api/recording-detail', () => ({ fetchRecordingDetail: vi.fn() }));

const processing = (id: string): RecordingDetail => ({
  recording: { id },
  transcription: { processingStatus: 'processing' },
});
const finished = (id: string): RecordingDetail => ({
  recording: { id },
  summarizations: { s: { processingStatus: 'completed', summary: 'Done' } },
});

function setup(ids: string[]) {
  const queryClient = testQueryClient();
  const onDone = vi.fn();
  const wrapper = queryWrapper(queryClient);
  const hook = renderHook(({ list }) => useSummarizationPolling(list, onDone), {
    wrapper,
    initialProps: { list: ids },
  });
  return { queryClient, onDone, hook };
}

const fetched = vi.mocked(fetchRecordingDetail);
const tick = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));

describe('the summarization poller', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => {
    vi.useRealTimers();
    fetched.mockReset();
  });

  it('asks at once and every 6 s, keeps the answer, and reports a recording once it is done', async () => {
    let calls = 0;
    fetched.mockImplementation((id) =>
      Promise.resolve(++calls < 3 ? processing(id) : finished(id)),
    );
    const { queryClient, onDone } = setup(['r1']);
    await tick(0);
    expect(fetched).toHaveBeenCalledTimes(1);
    expect(queryClient.getQueryData(['recordingDetail', 'r1'])).toEqual(processing('r1'));
    await tick(6_000);
    expect(onDone).not.toHaveBeenCalled();
    await tick(6_000);
    expect(onDone).toHaveBeenCalledExactlyOnceWith('r1');
    await tick(18_000);
    expect(fetched).toHaveBeenCalledTimes(3);
  });

  it('keeps a recording after a network error and gives up after 600 s with a warning', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    vi.spyOn(console, 'error').mockImplementation(() => {});
    fetched.mockRejectedValueOnce(new Error('offline'));
    fetched.mockImplementation((id) => Promise.resolve(processing(id)));
    const { onDone } = setup(['slow']);
    await tick(0);
    await tick(600_000);
    expect(onDone).not.toHaveBeenCalled();
    await tick(6_000);
    expect(warn).toHaveBeenCalledWith(
      '[SummarizationPolling] Timed out waiting for slow after 600s',
    );
    expect(onDone).toHaveBeenCalledExactlyOnceWith('slow');
  });

  it('stops asking when the list empties', async () => {
    fetched.mockImplementation((id) => Promise.resolve(processing(id)));
    const { hook } = setup(['r1']);
    await tick(0);
    hook.rerender({ list: [] });
    await tick(60_000);
    expect(fetched).toHaveBeenCalledTimes(1);
  });
});
