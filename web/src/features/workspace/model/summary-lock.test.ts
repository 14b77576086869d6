import { describe, expect, it } from 'vitest';
import { isSummaryLocked } from './summary-lock';

const idle = {
  justStarted: false,
  hasContent: true,
  summaryState: 'ready',
  rewriteState: 'idle',
  rewriteView: 'after',
} as const;

describe('the summary lock', () => {
  it.each([
    ['an idle summary', {}, false],
    ['a regeneration just asked for', { justStarted: true }, true],
    ['a shown summary still processing', { summaryState: 'processing' }, true],
    [
      'a processing version with nothing to show',
      { summaryState: 'processing', hasContent: false },
      false,
    ],
    ['a rewrite being written', { rewriteState: 'generating' }, true],
    ['a rewrite reviewed "before"', { rewriteState: 'reviewing', rewriteView: 'before' }, true],
    ['a rewrite reviewed "after"', { rewriteState: 'reviewing', rewriteView: 'after' }, false],
  ] as const)('%s', (_name, change, locked) => {
    expect(isSummaryLocked({ ...idle, ...change })).toBe(locked);
  });
});
