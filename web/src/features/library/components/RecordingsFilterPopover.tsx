// The Filter button's popover (day calendar and labels) comes with the library's
// filters; the title bar already opens it, closes it and passes its changes on.
import type { LibraryFilterState } from '../filter-state';

export interface RecordingsFilterPopoverProps {
  anchor: HTMLElement | null;
  onClose: () => void;
  filter: LibraryFilterState;
  onChange: (filter: LibraryFilterState) => void;
}

export function RecordingsFilterPopover(props: RecordingsFilterPopoverProps) {
  void props;
  return null;
}
