import { describe, expect, it } from 'vitest';
import { followHistory, historyArrows } from './history-arrows';

describe('history arrows', () => {
  it.each([
    { from: { index: null, highest: 0 }, idx: 0, action: 'POP', to: { index: 0, highest: 0 } },
    { from: { index: 0, highest: 0 }, idx: 1, action: 'PUSH', to: { index: 1, highest: 1 } },
    { from: { index: 3, highest: 3 }, idx: 2, action: 'POP', to: { index: 2, highest: 3 } },
    { from: { index: 1, highest: 3 }, idx: 2, action: 'PUSH', to: { index: 2, highest: 2 } },
    { from: { index: 1, highest: 3 }, idx: 1, action: 'REPLACE', to: { index: 1, highest: 3 } },
    {
      from: { index: 1, highest: 3 },
      idx: undefined,
      action: 'POP',
      to: { index: null, highest: 3 },
    },
  ] as const)('$action to $idx from $from gives $to', ({ from, idx, action, to }) => {
    expect(followHistory(from, idx, action)).toEqual(to);
  });

  it.each([
    { position: { index: 0, highest: 2 }, length: 3, back: false, forward: true },
    { position: { index: 2, highest: 2 }, length: 3, back: true, forward: false },
    { position: { index: null, highest: 0 }, length: 2, back: true, forward: false },
    { position: { index: null, highest: 0 }, length: 1, back: false, forward: false },
  ])('at $position with $length entries', ({ position, length, back, forward }) => {
    expect(historyArrows(position, length)).toEqual({ canGoBack: back, canGoForward: forward });
  });
});
