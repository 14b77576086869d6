import { PDFDocument } from 'pdf-lib';
import { describe, expect, it, vi } from 'vitest';
import { pdfImageSize } from '../model/capture-size';
import { LAYOUT } from '../model/constants';
import { nodeBoxHeight } from '../model/node-size';
import { prepareForExport } from '../model/prepared-map';
import type { MindMapNode } from '../model/types';
import { mindMapPdf } from './mind-map-pdf';
import { pdfOfImage } from './pdf';

const captured = vi.hoisted(() => [] as { width: number; height: number }[]);
vi.mock('html-to-image', () => ({
  toCanvas: (_node: HTMLElement, options: { width: number; height: number }) => {
    captured.push({ width: options.width, height: options.height });
    return Promise.resolve({ width: 1, height: 1, toDataURL: () => RED_PIXEL });
  },
}));

const RED_PIXEL =
  'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGP4z8AAAAMBAQDJ/pLvAAAAAElFTkSuQmCC';
/** jsPDF measures pixels at 96 per inch; a PDF page is measured in points, 72 per inch. */
const POINTS_PER_PIXEL = 72 / 96;

async function pageSize(bytes: Uint8Array) {
  const document = await PDFDocument.load(bytes);
  expect(document.getPageCount()).toBe(1);
  const { width, height } = document.getPage(0).getSize();
  return { width: width / POINTS_PER_PIXEL, height: height / POINTS_PER_PIXEL };
}

describe('mind-map PDF', () => {
  it.each([
    [
      'a wide capture shrinks onto a landscape page',
      { width: 12_000, height: 3_000 },
      { width: 5_400, height: 1_350 },
    ],
    [
      'a tall capture goes unchanged onto a portrait page',
      { width: 4_000, height: 5_000 },
      { width: 4_000, height: 5_000 },
    ],
  ])('%s', async (_name, capture, page) => {
    const bytes = pdfOfImage({ dataUrl: RED_PIXEL, ...pdfImageSize(capture) });
    const size = await pageSize(bytes);
    expect(size.width).toBeCloseTo(page.width, 3);
    expect(size.height).toBeCloseTo(page.height, 3);
  });

  it('crops the page to the drawn nodes rather than the whole canvas', async () => {
    const node = (nodeId: string, parentNodeId: string, title: string): MindMapNode => ({
      nodeId,
      parentNodeId,
      title,
      color: 'Colors.blue',
    });
    const nodes = [
      node('q3', '', 'Q3 planning with the product team'),
      node('roadmap', 'q3', 'Roadmap: sync ships first'),
      node('scope', 'roadmap', 'Offline sync for the desktop app'),
      node('beta', 'roadmap', 'Beta with ten teams in August, after a week of testing in-house'),
      node('hiring', 'q3', 'Hiring plan'),
      node('eng', 'hiring', 'Two engineers join the sync team'),
      node('design', 'hiring', 'A designer by October'),
      node('budget', 'q3', 'Budget stays flat'),
    ];
    const drawing = prepareForExport({ type: 'flow', nodes })!.drawing;
    if (drawing.kind !== 'flow') throw new Error('flow expected');
    captured.length = 0;
    const page = await pageSize(await mindMapPdf(document.createElement('div'), drawing));

    const boxes = drawing.nodes.map(({ node: shown, at }) => ({
      left: at.x - LAYOUT.nodeAnchorLeft,
      top: at.y - LAYOUT.nodeAnchorTop,
      right: at.x - LAYOUT.nodeAnchorLeft + LAYOUT.nodeMaxWidth,
      bottom: at.y - LAYOUT.nodeAnchorTop + nodeBoxHeight(shown.title),
    }));
    const nodesWidth =
      Math.max(...boxes.map((b) => b.right)) - Math.min(...boxes.map((b) => b.left));
    const nodesHeight =
      Math.max(...boxes.map((b) => b.bottom)) - Math.min(...boxes.map((b) => b.top));
    // The picture holds the nodes and a small margin, however large the canvas.
    expect(captured).toHaveLength(1);
    const [{ width, height }] = captured as [{ width: number; height: number }];
    expect(width).toBeGreaterThanOrEqual(nodesWidth);
    expect(width).toBeLessThanOrEqual(nodesWidth + 100);
    expect(height).toBeGreaterThanOrEqual(nodesHeight);
    expect(height).toBeLessThanOrEqual(nodesHeight + 100);
    expect(drawing.size.height).toBeGreaterThan(2 * height);
    expect(page.width / page.height).toBeCloseTo(width / height, 2);
  });

  it.each([
    [1220, 1353],
    [1353, 1220],
    [3000, 700],
  ])('fills the page limit on the longer side of a %d × %d drawing', async (width, height) => {
    const area = { left: 0, top: 0, width, height };
    const drawing = {
      kind: 'flow' as const,
      size: { width, height },
      nodes: [],
      connectors: [],
      box: area,
      drawn: area,
      head: area,
    };
    const page = await pageSize(await mindMapPdf(document.createElement('div'), drawing));
    expect(Math.round(Math.max(page.width, page.height))).toBe(5_400);
  });
});
