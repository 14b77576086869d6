// Whether "Go back" and "Go forward" can move, from the router's index of the current
// history entry. A new navigation cuts off the entries ahead of it; going back keeps them.
export type NavigationAction = 'PUSH' | 'POP' | 'REPLACE';

export interface HistoryPosition {
  /** The current entry's index, or null when the history carries none. */
  index: number | null;
  /** The highest index reachable by going forward. */
  highest: number;
}

export function followHistory(
  previous: HistoryPosition,
  index: unknown,
  action: NavigationAction,
): HistoryPosition {
  if (typeof index !== 'number') return { index: null, highest: previous.highest };
  return {
    index,
    highest: action === 'PUSH' ? index : Math.max(previous.highest, index),
  };
}

export function historyArrows(
  position: HistoryPosition,
  historyLength: number,
): { canGoBack: boolean; canGoForward: boolean } {
  if (position.index === null) return { canGoBack: historyLength > 1, canGoForward: false };
  return { canGoBack: position.index > 0, canGoForward: position.index < position.highest };
}
