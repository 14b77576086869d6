import { renderHook } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { EMPTY_LIBRARY_FILTER } from '../../features/library/filter-state';
import type { Recording } from '../../lib/recordings/model/types';
import { useShownRecordings } from './useShownRecordings';

vi.mock('../../lib/auth/useAuth', () => ({ useAuth: () => ({ user: { uid: 'user-ada' } }) }));
vi.mock('../../features/search/hooks/useSearch', () => ({
  useSearch: () => ({ searchQuery: '' }),
}));
vi.mock('../../features/library/api/search-recordings', () => ({
  useMeetingSearch: () => ({ recordings: [], isLoading: false, error: null }),
}));

const cached: Recording[] = [
  { id: 'rec-1', title: 'Standup', folder: null, gradientData: null, hasSummarization: false },
];

const shownWhile = (orgLoading: boolean, recordings: Recording[], listLoading: boolean) =>
  renderHook(() =>
    useShownRecordings({
      list: { recordings, isLoading: listLoading, error: null },
      orgView: false,
      orgLoading,
      hidden: new Set(),
      filter: EMPTY_LIBRARY_FILTER,
    }),
  ).result.current;

describe('what the library shows while its lists load', () => {
  it.each([
    ['the organisation loads, cached rows at hand', true, cached, false, true],
    ['the organisation loads, the local copy still read', true, [], true, true],
    ['the organisation loads, nothing cached', true, [], false, true],
    ['the list loads, cached rows at hand', false, cached, true, false],
    ['the list loads, nothing cached', false, [], true, true],
  ] as const)('%s', (_, orgLoading, recordings, listLoading, loading) => {
    const view = shownWhile(orgLoading, [...recordings], listLoading);
    expect(view.loading).toBe(loading);
    expect(view.shown.map((recording) => recording.id)).toEqual(recordings.map((r) => r.id));
  });
});
