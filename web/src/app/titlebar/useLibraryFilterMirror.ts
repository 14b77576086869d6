// The title bar's copy of the library's filter. The library page owns the filter; the
// title bar asks for it once when it mounts, follows every announcement, and reports the
// changes made in its own popover.
import { useCallback, useEffect, useState } from 'react';
import { emitInPage, InPageEvents, onInPage } from '../../lib/in-page-events';
import { EMPTY_LIBRARY_FILTER, type LibraryFilterState } from '../../features/library/filter-state';

function asFilter(detail: unknown): LibraryFilterState {
  const candidate = detail as Partial<LibraryFilterState> | null | undefined;
  if (!candidate || !Array.isArray(candidate.selectedTagIds)) return EMPTY_LIBRARY_FILTER;
  return {
    selectedTagIds: candidate.selectedTagIds,
    selectedDate: typeof candidate.selectedDate === 'string' ? candidate.selectedDate : null,
    tagNames: candidate.tagNames ?? {},
  };
}

export function useLibraryFilterMirror() {
  const [filter, setFilter] = useState<LibraryFilterState>(EMPTY_LIBRARY_FILTER);

  useEffect(() => {
    const stop = onInPage(InPageEvents.RECORDINGS_FILTER_SYNC, (detail) =>
      setFilter(asFilter(detail)),
    );
    emitInPage(InPageEvents.RECORDINGS_FILTER_REQUEST);
    return stop;
  }, []);

  const change = useCallback((next: LibraryFilterState) => {
    setFilter(next);
    emitInPage(InPageEvents.RECORDINGS_FILTER_CHANGE, next);
  }, []);

  return { filter, change };
}
