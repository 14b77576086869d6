// What the Home tab lists: the active list without the recordings being deleted, narrowed
// by the search (the service's results for the personal list, a local match otherwise) and
// by the title bar's filter, with the loading and error states that decide what shows.
import { useMemo } from 'react';
import { useMeetingSearch } from '../../features/library/api/search-recordings';
import type { LibraryFilterState } from '../../features/library/filter-state';
import {
  applyLibraryFilter,
  isFilterActive,
  matchesLocalSearch,
} from '../../features/library/model/apply-filters';
import { useSearch } from '../../features/search/hooks/useSearch';
import { cleanErrorText } from '../../lib/api/clean-error-text';
import { useAuth } from '../../lib/auth/useAuth';
import type { Recording } from '../../lib/recordings/model/types';

interface ListState {
  recordings: Recording[];
  isLoading: boolean;
  error: string | null;
}

export function useShownRecordings({
  list,
  orgView,
  orgLoading,
  hidden,
  filter,
}: {
  list: ListState;
  orgView: boolean;
  orgLoading: boolean;
  hidden: ReadonlySet<string>;
  filter: LibraryFilterState;
}) {
  const { user } = useAuth();
  const { searchQuery } = useSearch();
  const searchText = searchQuery.trim();
  const search = useMeetingSearch({ userId: user?.uid, query: searchQuery, enabled: !orgView });

  const source = useMemo(
    () => list.recordings.filter((recording) => !hidden.has(recording.id)),
    [list.recordings, hidden],
  );
  const serverSearch = searchText !== '' && !orgView && !search.error && !search.isLoading;
  const shown = useMemo(() => {
    const searched = serverSearch
      ? search.recordings.filter((recording) => !hidden.has(recording.id))
      : searchText
        ? source.filter((recording) => matchesLocalSearch(recording, searchText))
        : source;
    return applyLibraryFilter(searched, filter);
  }, [serverSearch, search.recordings, searchText, source, filter, hidden]);

  // A list asked for again after a failure keeps its message (and Retry) on screen.
  const loading = orgLoading || (list.isLoading && source.length === 0 && !list.error);
  return {
    /** The active list in its own order, for the selection's actions. */
    source,
    shown,
    searchText,
    filterActive: isFilterActive(filter),
    loading,
    busy: loading || (searchText !== '' && search.isLoading && !orgView),
    errorText: list.error ? cleanErrorText(list.error) : undefined,
  };
}
