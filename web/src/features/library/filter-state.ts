// The library's label and date filter, shared by the title bar's Filter button and the
// library page, which pass it to each other as in-page events.
export interface LibraryFilterState {
  selectedTagIds: string[];
  /** A local date as YYYY-MM-DD. */
  selectedDate: string | null;
  /** Label names for the chips, by id. */
  tagNames?: Record<string, string>;
}

export const EMPTY_LIBRARY_FILTER: LibraryFilterState = {
  selectedTagIds: [],
  selectedDate: null,
  tagNames: {},
};

/** The Filter button's badge: one per selected label, one for a date. */
export function libraryFilterCount(filter: LibraryFilterState): number {
  return filter.selectedTagIds.length + (filter.selectedDate ? 1 : 0);
}
