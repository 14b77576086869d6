import { describe, expect, it } from 'vitest';
import {
  fitTransform,
  sizeChangedEnough,
  wheelPan,
  wheelZoom,
  zoomIn,
  zoomOut,
  zoomPercent,
} from './viewer-transform';

describe('viewer transform', () => {
  it('pans by 0.45 of the negated wheel delta, ignoring deltas below 1.5', () => {
    expect(wheelPan(1, 1)).toEqual({ x: 0, y: 0 });
    expect(wheelPan(-1.4, 100)).toEqual({ x: 0, y: -45 });
    expect(wheelPan(20, -2)).toEqual({ x: -9, y: 0.9 });
  });

  it('zooms with Ctrl and the wheel around the pointer, within 0.1 and 2', () => {
    const start = { x: 100, y: 50, scale: 1 };
    const pointer = { x: 300, y: 200 };
    const zoomed = wheelZoom(start, -100, pointer);
    expect(zoomed.scale).toBe(2);
    // The map point under the pointer stays under it.
    const under = (t: typeof start) => ({
      x: (pointer.x - t.x) / t.scale,
      y: (pointer.y - t.y) / t.scale,
    });
    expect(under(zoomed)).toEqual(under(start));
    expect(wheelZoom(start, -50, pointer).scale).toBe(1.5);
    expect(wheelZoom(start, 500, pointer).scale).toBe(0.1);
    expect(wheelZoom({ ...start, scale: 1.5 }, -100, pointer).scale).toBe(2);
  });

  it('steps the zoom buttons by 0.2 within the limits and shows a whole percentage', () => {
    let level = 1;
    for (let press = 0; press < 10; press += 1) level = zoomOut(level);
    expect(level).toBe(0.1);
    expect(zoomPercent(level)).toBe('10%');
    expect(zoomIn(1.9)).toBe(2);
    expect(zoomIn(0.1)).toBe(0.3);
    expect(zoomPercent(0.567)).toBe('57%');
  });

  it('fits the box: snug and centred, or with room around it and moved by the offset', () => {
    const box = { left: 60, top: 900, width: 1000, height: 400 };
    const container = { width: 800, height: 600 };
    const fit = fitTransform(box, container, true);
    // k = min(760 / 1000, 560 / 400) = 0.76; × 1.2 = 0.912, but the whole box only fits at 0.8.
    expect(fit.scale).toBeCloseTo(0.8);
    expect(fitTransform({ ...box, width: 500 }, container, true).scale).toBeCloseTo(1.5);
    expect(fit.x + fit.scale * 560).toBeCloseTo(400);
    expect(fit.y + fit.scale * 1100).toBeCloseTo(300);
    const roomy = fitTransform(box, container, false, { x: 0, y: 0 });
    expect(roomy.scale).toBeCloseTo(0.64);
    const shifted = fitTransform(box, container, false);
    expect(shifted.x + shifted.scale * 560).toBeCloseTo(340);
    expect(shifted.y + shifted.scale * 1100).toBeCloseTo(240);
    expect(fitTransform({ left: 0, top: 0, width: 1e6, height: 1 }, container, true).scale).toBe(
      0.1,
    );
  });

  it('counts only container changes of more than 50 px', () => {
    const before = { width: 800, height: 600 };
    expect(sizeChangedEnough(before, { width: 850, height: 560 })).toBe(false);
    expect(sizeChangedEnough(before, { width: 851, height: 600 })).toBe(true);
    expect(sizeChangedEnough(undefined, before)).toBe(true);
  });
});
