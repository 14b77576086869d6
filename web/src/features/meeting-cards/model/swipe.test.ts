import { describe, expect, it } from 'vitest';
import {
  cardOpacity,
  dragOffset,
  isSidewaysWheel,
  releaseTarget,
  swipeThreshold,
  wheelOffset,
} from './swipe';

describe('swiping a card', () => {
  it('the 370 px card of the 378 px window has a 129.5 px threshold; the fallback width 112', () => {
    expect(swipeThreshold(370)).toBeCloseTo(129.5);
    expect(swipeThreshold(undefined)).toBeCloseTo(112);
    expect(swipeThreshold(1000)).toBe(140);
  });

  it.each([
    [100, 'back'],
    [129.5, 'back'],
    [140, 'out'],
    [-400, 'back'],
  ] as const)('a pointer moved %d px sends the card %s', (dx, target) => {
    expect(releaseTarget(dragOffset(dx), 370)).toBe(target);
  });

  it('pulls to the left move the card 15 % of the way', () => {
    expect(dragOffset(-100)).toBeCloseTo(-15);
  });

  it.each([
    [0.5, 0, false],
    [3, 4, false],
    [-4, 4, true],
  ])('a wheel of (%d, %d) counts as a sideways swipe: %s', (dx, dy, sideways) => {
    expect(isSidewaysWheel(dx, dy)).toBe(sideways);
  });

  it('the wheel moves the card within [-20, width + 80]', () => {
    expect(wheelOffset(0, 50, 370)).toBe(-20);
    expect(wheelOffset(440, -50, 370)).toBe(450);
    expect(wheelOffset(10, -30, 370)).toBe(40);
  });

  it('fades while moved right, down to 40 %', () => {
    expect([cardOpacity(-10), cardOpacity(160), cardOpacity(400)]).toEqual([1, 0.5, 0.4]);
  });
});
