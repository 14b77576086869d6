// The library page's side of the filter protocol with the title bar: the page owns the
// filter, adopts the title bar's changes, answers its requests, and announces changes made
// from the chips.
import { useCallback, useEffect, useRef, useState } from 'react';
import { emitInPage, InPageEvents, onInPage } from '../../../lib/in-page-events';
import { EMPTY_LIBRARY_FILTER, type LibraryFilterState } from '../filter-state';

function asFilter(detail: unknown): LibraryFilterState {
  const candidate = detail as Partial<LibraryFilterState> | null | undefined;
  if (!candidate || !Array.isArray(candidate.selectedTagIds)) return EMPTY_LIBRARY_FILTER;
  return {
    selectedTagIds: candidate.selectedTagIds.filter((id): id is string => typeof id === 'string'),
    selectedDate: typeof candidate.selectedDate === 'string' ? candidate.selectedDate : null,
    tagNames: candidate.tagNames ?? {},
  };
}

export function useLibraryFilter() {
  const [filter, setFilter] = useState<LibraryFilterState>(EMPTY_LIBRARY_FILTER);
  const current = useRef(filter);
  useEffect(() => {
    current.current = filter;
  }, [filter]);

  useEffect(() => {
    const stopChange = onInPage(InPageEvents.RECORDINGS_FILTER_CHANGE, (detail) =>
      setFilter(asFilter(detail)),
    );
    const stopRequest = onInPage(InPageEvents.RECORDINGS_FILTER_REQUEST, () =>
      emitInPage(InPageEvents.RECORDINGS_FILTER_SYNC, current.current),
    );
    return () => {
      stopChange();
      stopRequest();
    };
  }, []);

  /** A change made on the page itself (the chips), announced to the title bar. */
  const changeFromPage = useCallback((next: LibraryFilterState) => {
    setFilter(next);
    current.current = next;
    emitInPage(InPageEvents.RECORDINGS_FILTER_SYNC, next);
  }, []);

  return { filter, changeFromPage };
}
