// How big a canvas each kind of map asks for.
import { CANVAS } from './constants';
import { allNodes } from './parse';
import { largestFamily, treeDepth } from './tree';
import type { MindMap, MindMapNode, Size } from './types';

const atLeastMin = (size: Size): Size => ({
  width: Math.max(CANVAS.minSide, size.width),
  height: Math.max(CANVAS.minSide, size.height),
});

const EMPTY: Size = { width: CANVAS.minSide, height: CANVAS.minSide };

export function flowCanvasBounds(nodes: MindMapNode[]): Size {
  if (nodes.length === 0) return EMPTY;
  return atLeastMin({
    width: treeDepth(nodes) * CANVAS.levelWidth + CANVAS.padding,
    height: 5 * largestFamily(nodes) * CANVAS.rowHeight + CANVAS.padding,
  });
}

export function canvasBounds(map: MindMap): Size {
  if (allNodes(map).length === 0) return EMPTY;
  switch (map.type) {
    case 'flow':
    case 'context':
      return flowCanvasBounds(map.nodes);
    case 'cluster': {
      const count = map.maps.length;
      const largest = Math.max(0, ...map.maps.map((nodes) => nodes.length));
      const columns = Math.max(1, Math.ceil(count / 2));
      return atLeastMin({
        width: columns * 800 + 1000,
        height: Math.ceil(count / columns) * largest * 150 + 1000,
      });
    }
    case 'speaker': {
      const lists = Object.values(map.nodes);
      const speakers = Math.max(1, lists.length);
      const longest = Math.max(0, ...lists.map((nodes) => nodes.length));
      return atLeastMin({
        width: (3 + treeDepth(allNodes(map))) * CANVAS.levelWidth + 1000,
        height: speakers * longest * CANVAS.rowHeight + 1000,
      });
    }
  }
}
