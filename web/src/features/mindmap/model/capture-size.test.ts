import { describe, expect, it } from 'vitest';
import { canvasBounds } from './canvas-bounds';
import { captureRatio, capturedSize, pdfImageSize } from './capture-size';
import { drawFlow } from './drawing';
import type { MindMapNode } from './types';

describe('capture size', () => {
  it('lowers the pixel ratio of a deep, wide map so the canvas stays within the limits', () => {
    // Depth 4, families of 10: asked for 7,600 × 62,000 at ratio 4.
    const nodes: MindMapNode[] = [{ nodeId: 'r', parentNodeId: '', title: 'r', color: '' }];
    const grow = (parent: string, depth: number) => {
      if (depth === 0) return;
      for (let i = 0; i < 10; i += 1) {
        const id = `${parent}.${i}`;
        nodes.push({ nodeId: id, parentNodeId: parent, title: id, color: '' });
        if (i < 2) grow(id, depth - 1);
      }
    };
    grow('r', 3);
    const size = drawFlow(nodes, canvasBounds({ type: 'flow', nodes })).size;
    const captured = capturedSize(size, captureRatio(size));
    expect(captured.width).toBeLessThanOrEqual(16_384);
    expect(captured.height).toBeLessThanOrEqual(16_384);
    expect(captured.width * captured.height).toBeLessThan(268_000_000);
    expect(captureRatio({ width: 1200, height: 2000 })).toBe(4);
  });

  it.each([
    [
      { width: 12_000, height: 3_000 },
      { width: 5_400, height: 1_350 },
    ],
    [
      { width: 4_000, height: 5_000 },
      { width: 4_000, height: 5_000 },
    ],
    [
      { width: 3, height: 20_000 },
      { width: 1, height: 5_400 },
    ],
  ])('a capture of %o goes on a PDF page as %o', (capture, page) => {
    expect(pdfImageSize(capture)).toEqual(page);
  });
});
