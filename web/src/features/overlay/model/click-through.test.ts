import { describe, expect, it } from 'vitest';
import { ClickThroughSwitch, isOverControls, type Box } from './click-through';

const bar: Box = { left: 180, top: 8, right: 380, bottom: 40 };
const panel: Box = { left: 0, top: 48, right: 561, bottom: 408 };
const at = { x: 400, y: 100, scale: 2 };

describe('the pointer over the overlay', () => {
  it.each([
    ['the bar', { x: 600, y: 120 }, false, true],
    ['the bar edge', { x: 780, y: 140 }, false, true],
    ['beside the bar', { x: 781, y: 120 }, false, false],
    ['the open panel', { x: 420, y: 300 }, true, true],
    ['the hidden panel', { x: 420, y: 300 }, false, false],
  ])('on %s counts as over the controls: %s', (_, pointer, panelOpen, expected) => {
    expect(isOverControls(pointer, at, bar, panelOpen ? panel : null)).toBe(expected);
  });

  it('without a known window position everything is outside', () => {
    expect(isOverControls({ x: 600, y: 120 }, null, bar, panel)).toBe(false);
  });

  it('a sweep across the bar switches click-through off once and on once', () => {
    const sweep = [100, 300, 590, 600, 610, 620, 700, 900].map((x) =>
      isOverControls({ x, y: 120 }, at, bar, null),
    );
    const toggle = new ClickThroughSwitch();
    expect(sweep.map((over) => toggle.next(over)).filter(Boolean)).toEqual(['enter', 'leave']);
  });
});
