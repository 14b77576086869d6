// A view's highlighted row: the first row whenever the list changes, −1 while it is empty.
import { useState } from 'react';

export function useHighlight(listKey: string, count: number): [number, (index: number) => void] {
  const first = count > 0 ? 0 : -1;
  const [state, setState] = useState({ key: listKey, index: first });
  if (state.key !== listKey) setState({ key: listKey, index: first });
  const index = state.key === listKey && state.index < count ? state.index : first;
  return [index, (next: number) => setState({ key: listKey, index: next })];
}
