// The library list narrowed by the title bar's filter and by a local text search.
import { formatDateKey } from '../../../lib/recordings/model/dates';
import type { Recording } from '../../../lib/recordings/model/types';
import type { LibraryFilterState } from '../filter-state';

export function isFilterActive(filter: LibraryFilterState): boolean {
  return filter.selectedTagIds.length > 0 || filter.selectedDate !== null;
}

/** Labels: any of the selected ones. Date: the local day of the recording; undated items drop out. */
export function applyLibraryFilter(
  recordings: Recording[],
  filter: LibraryFilterState,
): Recording[] {
  if (!isFilterActive(filter)) return recordings;
  const selected = new Set(filter.selectedTagIds);
  return recordings.filter((recording) => {
    if (selected.size > 0 && !(recording.tags ?? []).some((tag) => selected.has(tag.id))) {
      return false;
    }
    if (filter.selectedDate !== null) {
      const day = formatDateKey(recording.recordingAt || recording.createdAt);
      if (day !== filter.selectedDate) return false;
    }
    return true;
  });
}

/** Title, or the list summary when it is text, containing the trimmed query in any letter case. */
export function matchesLocalSearch(recording: Recording, query: string): boolean {
  const needle = query.trim().toLowerCase();
  if (needle === '') return true;
  const summary = recording.summarization?.summary;
  return (
    (recording.title ?? '').toLowerCase().includes(needle) ||
    (typeof summary === 'string' && summary.toLowerCase().includes(needle))
  );
}
