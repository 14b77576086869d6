import { describe, expect, it } from 'vitest';
import type { PendingRecording } from '../../../lib/recordings/model/pending';
import type { Recording } from '../../../lib/recordings/model/types';
import {
  activeProcessingStep,
  formatPendingDuration,
  mergePendingEntries,
} from './pending-entries';

const outbox = (
  id: string,
  status: Recording['localUploadStatus'],
  createdAt: string,
): Recording => ({
  id,
  title: null,
  createdAt,
  duration: 90,
  isLocalOnly: true,
  localUploadStatus: status,
  localUploadProgress: 40,
});
const memory = (id: string, createdAt: string): PendingRecording => ({
  id,
  title: `memory ${id}`,
  duration: 0,
  createdAt: new Date(createdAt),
  status: 'processing',
  progress: 100,
});

describe('pending entries', () => {
  it('outbox rows first (queued ones uploading, failed ones in error), then in-memory lists, newest first', () => {
    const entries = mergePendingEntries(
      [
        outbox('q', 'queued', '2025-06-01T10:00:00Z'),
        outbox('f', 'failed', '2025-06-01T11:00:00Z'),
        outbox('done', 'completed', '2025-06-01T12:00:00Z'),
      ],
      [memory('q', '2025-06-02T00:00:00Z'), memory('rec', '2025-06-01T09:00:00Z')],
      [memory('rec', '2025-06-03T00:00:00Z'), memory('imp', '2025-06-01T10:30:00Z')],
    );
    expect(entries.map((e) => [e.id, e.status, e.isDurable])).toEqual([
      ['f', 'error', true],
      ['imp', 'processing', false],
      ['q', 'uploading', true],
      ['rec', 'processing', false],
    ]);
    expect(entries[0]).toMatchObject({
      title: 'Untitled Recording',
      duration: 90_000,
      progress: 40,
    });
  });

  it.each([
    [3_900_000, '1h 05m'],
    [720_000, '12m'],
    [59_999, '< 1m'],
    [7_200_000, '2h 00m'],
  ])('%i ms reads %s', (ms, text) => {
    expect(formatPendingDuration(ms)).toBe(text);
  });

  it.each<[number | undefined, number, number]>([
    [undefined, 60_000, 0],
    [9_999, 60_000, 0],
    [10_000, 60_000, 1],
    [24_999, 60_000, 1],
    [25_000, 60_000, 2],
    [11_000, 5 * 60_000, 0],
    [12_000, 5 * 60_000, 1],
    [39_999, 90 * 60_000, 0],
    [40_000, 90 * 60_000, 1],
    [100_000, 90 * 60_000, 2],
  ])('%s ms into processing a %i ms recording: step %i', (elapsed, duration, step) => {
    expect(activeProcessingStep(elapsed, duration)).toBe(step);
  });
});
