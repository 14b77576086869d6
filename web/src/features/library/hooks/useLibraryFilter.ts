// The library page's side of the filter protocol with the title bar. The filter lives in a
// store of its own, not in the page: the page unmounts on the other tabs while the title
// bar keeps showing the filter, and both must still agree when the page comes back. The
// store adopts the title bar's changes and answers its requests even while the page is
// away, announces changes made from the chips, and is emptied at sign-out.
import { useSyncExternalStore } from 'react';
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

let current: LibraryFilterState = EMPTY_LIBRARY_FILTER;
const subscribers = new Set<() => void>();

function store(next: LibraryFilterState): void {
  current = next;
  for (const notify of subscribers) notify();
}

/** A change made on the page itself (the chips), announced to the title bar. */
function changeFromPage(next: LibraryFilterState): void {
  store(next);
  emitInPage(InPageEvents.RECORDINGS_FILTER_SYNC, next);
}

onInPage(InPageEvents.RECORDINGS_FILTER_CHANGE, (detail) => store(asFilter(detail)));
onInPage(InPageEvents.RECORDINGS_FILTER_REQUEST, () =>
  emitInPage(InPageEvents.RECORDINGS_FILTER_SYNC, current),
);
onInPage(InPageEvents.AUTH_LOGOUT, () => changeFromPage(EMPTY_LIBRARY_FILTER));

function subscribe(notify: () => void): () => void {
  subscribers.add(notify);
  return () => subscribers.delete(notify);
}

export function useLibraryFilter() {
  const filter = useSyncExternalStore(subscribe, () => current);
  return { filter, changeFromPage };
}
