import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { RecordingDetail } from './model/types';
import { useProcessingStalled } from './useProcessingStalled';

const START = Date.parse('2026-03-02T10:00:00.000Z');
const MINUTE = 60_000;

const transcribing = (createdAt = new Date(START).toISOString()): RecordingDetail => ({
  recording: { id: 'r1', createdAt },
  transcription: { processingStatus: 'processing' },
});
const summarizing: RecordingDetail = {
  recording: { id: 'r1', createdAt: new Date(START).toISOString() },
  transcription: { processingStatus: 'completed' },
  summarizations: { s1: { processingStatus: 'processing' } },
};

function watch(detail: RecordingDetail, processing = true) {
  return renderHook(({ detail, processing }) => useProcessingStalled(detail, processing), {
    initialProps: { detail, processing },
  });
}
const wait = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));

describe('useProcessingStalled', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    vi.setSystemTime(START);
  });
  afterEach(() => vi.useRealTimers());

  it('says so once a state has stood still for ten minutes, and not before', async () => {
    const { result } = watch(transcribing());
    await wait(10 * MINUTE - 1);
    expect(result.current).toBe(false);
    await wait(1);
    expect(result.current).toBe(true);
  });

  it('starts again whenever the statuses move while the page watches', async () => {
    const { result, rerender } = watch(transcribing());
    await wait(8 * MINUTE);
    rerender({ detail: summarizing, processing: true });
    await wait(8 * MINUTE);
    expect(result.current).toBe(false);
    await wait(2 * MINUTE);
    expect(result.current).toBe(true);
    // The same statuses in a fresh answer are no movement.
    rerender({ detail: { ...summarizing }, processing: true });
    expect(result.current).toBe(true);
  });

  it.each<[string, string, boolean]>([
    ['a recording opened twenty minutes after it was made', '2026-03-02T09:40:00.000Z', true],
    ['a recording made a minute ago', '2026-03-02T09:59:00.000Z', false],
    ['a creation time in the future', '2026-03-02T11:00:00.000Z', false],
    ['no readable creation time', 'soon', false],
  ])('takes its first start from the detail: %s', async (_, createdAt, stalled) => {
    const { result } = watch(transcribing(createdAt));
    await wait(0);
    expect(result.current).toBe(stalled);
  });

  it('gives an old recording a fresh start when it begins processing while watched', async () => {
    const old = '2025-01-01T00:00:00.000Z';
    const settled: RecordingDetail = { recording: { id: 'r1', createdAt: old } };
    const { result, rerender } = watch(settled, false);
    await wait(MINUTE);
    rerender({ detail: transcribing(old), processing: true });
    await wait(9 * MINUTE);
    expect(result.current).toBe(false);
    await wait(MINUTE);
    expect(result.current).toBe(true);
    rerender({ detail: settled, processing: false });
    expect(result.current).toBe(false);
  });
});
