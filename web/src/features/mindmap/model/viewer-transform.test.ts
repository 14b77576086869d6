import { describe, expect, it } from 'vitest';
import { LAYOUT } from './constants';
import {
  fitTransform,
  openingTransform,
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
    const container = { width: 1000, height: 700 };
    const fit = fitTransform(box, container, true);
    // k = min(960 / 1000, 660 / 400) = 0.96; × 1.2 = 1.152, but the whole box only fits at 1.
    expect(fit.scale).toBeCloseTo(1);
    expect(fitTransform({ ...box, width: 500 }, container, true).scale).toBeCloseTo(1.5);
    expect(fit.x + fit.scale * 560).toBeCloseTo(500);
    expect(fit.y + fit.scale * 1100).toBeCloseTo(350);
    const roomy = fitTransform(box, container, false, { x: 0, y: 0 });
    expect(roomy.scale).toBeCloseTo(0.84);
    const shifted = fitTransform(box, container, false);
    expect(shifted.x + shifted.scale * 560).toBeCloseTo(440);
    expect(shifted.y + shifted.scale * 1100).toBeCloseTo(280);
  });

  describe('opening a map too big to read whole', () => {
    // The drawn nodes of a three-level map with seven leaves, and the box of their anchors.
    const box = { left: 60, top: 190, width: 1120, height: 1680 };
    const drawn = { left: 85, top: 180, width: 1180, height: 1760 };
    const textSize = (scale: number) => LAYOUT.nodeFontSize * scale;

    it.each([
      // container, fit to view, scale, drawn left edge on screen (undefined: centred)
      ['full screen', { width: 1280, height: 700 }, false, 1120 / 1180, undefined],
      ['a wide full screen, at natural size', { width: 2400, height: 700 }, false, 1, undefined],
      ['a narrow window', { width: 400, height: 700 }, false, 0.79, 80],
    ])(
      '%s: fits the width, never below readable text, from the top',
      (_name, container, fit, scale, left) => {
        const transform = fitTransform(box, container, fit, { x: 0, y: 0 }, drawn);
        expect(transform.scale).toBeCloseTo(scale);
        expect(textSize(transform.scale)).toBeGreaterThanOrEqual(11);
        const padding = fit ? 20 : 80;
        expect(transform.y + transform.scale * drawn.top).toBeCloseTo(padding);
        const shownLeft = transform.x + transform.scale * drawn.left;
        if (left === undefined) {
          expect(shownLeft + (transform.scale * drawn.width) / 2).toBeCloseTo(container.width / 2);
        } else {
          expect(shownLeft).toBeCloseTo(left);
        }
      },
    );

    it('starts a long, low chain at its left edge, centred in height', () => {
      const chain = { left: 60, top: 950, width: 3500, height: 100 };
      const line = { left: 85, top: 940, width: 3600, height: 200 };
      const shown = fitTransform(chain, { width: 1280, height: 700 }, false, { x: 0, y: 0 }, line);
      expect(shown.scale).toBeCloseTo(0.79);
      expect(shown.x + shown.scale * line.left).toBeCloseTo(80);
      expect(shown.y + shown.scale * (line.top + line.height / 2)).toBeCloseTo(350);
    });

    it('keeps fitting the whole map when its text is readable that way', () => {
      const small = { left: 60, top: 900, width: 700, height: 400 };
      const fit = fitTransform(small, { width: 1280, height: 700 }, false, { x: 0, y: 0 }, drawn);
      expect(fit.scale).toBeCloseTo(1.35);
      expect(fit.y + fit.scale * 1100).toBeCloseTo(350);
    });
  });

  describe('opening the compact view', () => {
    // The three-level map of above: its drawing, and the root with its three children.
    const map = {
      box: { left: 60, top: 190, width: 1120, height: 1680 },
      drawn: { left: 85, top: 180, width: 1180, height: 1760 },
      head: { left: 85, top: 520, width: 760, height: 1020 },
    };
    const tab = { width: 900, height: 520 };
    const onScreen = (t: { x: number; y: number; scale: number }, box: typeof map.head) => ({
      left: t.x + t.scale * box.left,
      top: t.y + t.scale * box.top,
      right: t.x + t.scale * (box.left + box.width),
      bottom: t.y + t.scale * (box.top + box.height),
    });

    it('frames the root and first level above the strip its button covers', () => {
      const opened = openingTransform(map, tab, 56);
      const head = onScreen(opened, map.head);
      expect(head.left).toBeGreaterThan(-0.01);
      expect(head.top).toBeGreaterThan(-0.01);
      expect(head.right).toBeLessThan(tab.width + 0.01);
      expect(head.bottom).toBeLessThan(tab.height - 56 + 0.01);
      // As large as that allows: the head's height fills the room but for the padding.
      expect(head.bottom - head.top).toBeCloseTo(tab.height - 56 - 40);
    });

    it('shows a map readable whole by all it draws, clear of the button strip', () => {
      const small = {
        box: { left: 60, top: 900, width: 700, height: 400 },
        drawn: { left: 85, top: 880, width: 760, height: 440 },
        head: { left: 85, top: 880, width: 760, height: 440 },
      };
      const opened = openingTransform(small, tab, 56);
      const drawn = onScreen(opened, small.drawn);
      expect(drawn.left).toBeGreaterThan(-0.01);
      expect(drawn.right).toBeLessThan(tab.width + 0.01);
      expect(drawn.top).toBeGreaterThan(-0.01);
      expect(drawn.bottom).toBeLessThan(tab.height - 56 + 0.01);
      expect(LAYOUT.nodeFontSize * opened.scale).toBeGreaterThanOrEqual(11);
    });

    it('never draws the head past its natural size', () => {
      const tiny = { ...map, head: { left: 85, top: 900, width: 400, height: 200 } };
      expect(openingTransform(tiny, { width: 1600, height: 900 }, 56).scale).toBe(1);
    });
  });

  it('counts only container changes of more than 50 px', () => {
    const before = { width: 800, height: 600 };
    expect(sizeChangedEnough(before, { width: 850, height: 560 })).toBe(false);
    expect(sizeChangedEnough(before, { width: 851, height: 600 })).toBe(true);
    expect(sizeChangedEnough(undefined, before)).toBe(true);
  });
});
