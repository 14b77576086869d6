import { describe, expect, it } from 'vitest';
import type { Recording } from '../../../lib/recordings/model/types';
import { mergeRecordings } from './merge-recordings';

const rec = (id: string, recordingAt?: string, extra: Partial<Recording> = {}): Recording => ({
  id,
  ...(recordingAt ? { recordingAt } : {}),
  ...extra,
});

describe('mergeRecordings', () => {
  it('keeps one item per id: server beats local-only, later date wins, undated last', () => {
    const merged = mergeRecordings([
      rec('a', '2025-06-01T10:00:00Z', { isLocalOnly: true, title: 'local' }),
      rec('undated'),
      rec('b', '2025-06-02T10:00:00Z', { title: 'older copy' }),
      rec('a', '2025-05-01T10:00:00Z', { title: 'server' }),
      rec('b', '2025-06-03T10:00:00Z', { title: 'newer copy' }),
      rec('c', undefined, { createdAt: '2025-06-04T10:00:00Z' }),
      rec('b', '2025-06-02T09:00:00Z', { title: 'oldest copy' }),
      rec('a', '2025-07-01T10:00:00Z', { isLocalOnly: true, title: 'late local' }),
    ]);
    expect(merged.map((r) => [r.id, r.title ?? null])).toEqual([
      ['c', null],
      ['b', 'newer copy'],
      ['a', 'server'],
      ['undated', null],
    ]);
  });
});
