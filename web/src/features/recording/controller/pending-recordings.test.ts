import { describe, expect, it } from 'vitest';
import type { PendingRecording } from '../../../lib/recordings/model/pending';
import { applyWorkerEvent } from './pending-recordings';

const item: PendingRecording = {
  id: 'rec-1',
  title: 'T',
  duration: 1_000,
  createdAt: new Date(0),
  status: 'uploading',
  progress: 5,
};

describe('pending recordings follow the upload worker', () => {
  it.each([
    [{ type: 'progress', recordingId: 'rec-1', data: { progress: 40 } }, { progress: 40 }],
    [{ type: 'progress', recordingId: 'rec-1' }, { progress: 0 }],
    [
      { type: 'status', recordingId: 'rec-1', data: { status: 'uploading' } },
      { status: 'uploading' },
    ],
    [
      { type: 'completed', recordingId: 'rec-1' },
      { status: 'processing', progress: 100, processingStartedAt: 99 },
    ],
    [
      { type: 'failed', recordingId: 'rec-1', data: { error: 'offline', willRetry: true } },
      { status: 'uploading', error: 'offline' },
    ],
    [
      { type: 'failed', recordingId: 'rec-1', data: { error: 'forbidden', willRetry: false } },
      { status: 'error', error: 'forbidden' },
    ],
  ] as const)('%j', (event, change) => {
    expect(applyWorkerEvent([item], event, 99)).toEqual([{ ...item, ...change }]);
  });

  it('leaves the list as it is for an id that is not pending', () => {
    const list = [item];
    expect(applyWorkerEvent(list, { type: 'completed', recordingId: 'other' })).toBe(list);
  });
});
