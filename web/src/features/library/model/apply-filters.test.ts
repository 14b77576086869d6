import { describe, expect, it } from 'vitest';
import type { Recording } from '../../../lib/recordings/model/types';
import { applyLibraryFilter, matchesLocalSearch } from './apply-filters';

// Local noon keeps the day the same in every zone the tests run in.
const at = (day: string) => new Date(`${day}T12:00:00`).toISOString();
const list: Recording[] = [
  { id: 'a', recordingAt: at('2025-06-10'), tags: [{ id: 't1', name: 'One' }] },
  { id: 'b', createdAt: at('2025-06-10'), tags: [{ id: 't2', name: 'Two' }] },
  {
    id: 'c',
    recordingAt: at('2025-06-11'),
    tags: [
      { id: 't1', name: 'One' },
      { id: 't2', name: 'Two' },
    ],
  },
  { id: 'undated', tags: [{ id: 't1', name: 'One' }] },
];

describe('applyLibraryFilter', () => {
  it.each<[string, string[], string | null, string[]]>([
    ['inactive', [], null, ['a', 'b', 'c', 'undated']],
    ['any of the labels', ['t2', 'tX'], null, ['b', 'c']],
    ['one day, by recordingAt else createdAt, undated dropped', [], '2025-06-10', ['a', 'b']],
    ['label and day together', ['t1'], '2025-06-10', ['a']],
  ])('%s', (_name, selectedTagIds, selectedDate, expected) => {
    expect(applyLibraryFilter(list, { selectedTagIds, selectedDate }).map((r) => r.id)).toEqual(
      expected,
    );
  });
});

describe('matchesLocalSearch', () => {
  it.each<[Recording, string, boolean]>([
    [{ id: '1', title: 'Quarterly Planning' }, '  planning ', true],
    [{ id: '2', title: null, summarization: { summary: 'Budget talk' } }, 'BUDGET', true],
    [{ id: '3', title: 'x', summarization: { summary: { markdown: 'budget' } } }, 'budget', false],
    [{ id: '4', title: 'x' }, '   ', true],
  ])('%j with %j', (recording, query, expected) => {
    expect(matchesLocalSearch(recording, query)).toBe(expected);
  });
});
