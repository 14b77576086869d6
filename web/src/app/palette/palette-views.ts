// The palette's views, which one each main-page tab opens in, and the root view's items.

export type PaletteView = 'root' | 'recordings' | 'chats' | 'actions';

export type MainTab = 'home' | 'ask' | 'tasks' | 'settings' | 'recording';

export function viewForTab(tab: MainTab): PaletteView {
  switch (tab) {
    case 'home':
      return 'recordings';
    case 'ask':
      return 'chats';
    case 'tasks':
      return 'actions';
    default:
      return 'root';
  }
}

export interface RootItem {
  label: string;
  view: Exclude<PaletteView, 'root'>;
}

export const ROOT_ITEMS: readonly RootItem[] = [
  { label: 'Search conversations and highlights', view: 'recordings' },
  { label: 'Search chats', view: 'chats' },
  { label: 'Search actions', view: 'actions' },
];

/** The items whose label contains the trimmed input, in any letter case. */
export function filterRootItems(input: string): RootItem[] {
  const needle = input.trim().toLowerCase();
  return ROOT_ITEMS.filter((item) => item.label.toLowerCase().includes(needle));
}

/**
 * The highlight after an arrow key, wrapping round at both ends; from no highlight (−1)
 * down goes to the first row and up to the last. An empty list has none.
 */
export function moveHighlight(
  current: number,
  length: number,
  key: 'ArrowDown' | 'ArrowUp',
): number {
  if (length === 0) return -1;
  if (current < 0 || current >= length) return key === 'ArrowDown' ? 0 : length - 1;
  return key === 'ArrowDown' ? (current + 1) % length : (current - 1 + length) % length;
}

/** What the palette hands each search view. */
export interface SearchViewProps {
  input: string;
  /** The palette is animating away: the view's field takes no focus. */
  closing: boolean;
  onInput: (text: string) => void;
  /** Back to the root view. */
  onBack: () => void;
  /** Something was opened: the palette closes. */
  onDone: () => void;
}
