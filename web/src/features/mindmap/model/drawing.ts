// What a drawn map holds: every placed node, the connectors and, for a cluster map, the
// boxes of its parts. A drawing grows past the canvas it was given when its nodes would
// otherwise stand outside it, so that nothing is cut off in a capture.
import { CLUSTER, LAYOUT } from './constants';
import { connectorsOf, type Connector } from './connectors';
import { centreInCanvas, layoutTree, nodesBox, type Box } from './layout';
import { nodeBoxHeight } from './node-size';
import { mapRoot } from './tree';
import type { MindMap, MindMapNode, NodePosition, Size } from './types';

export interface PlacedNode {
  node: MindMapNode;
  at: NodePosition;
  isRoot: boolean;
}

export interface FlowDrawing {
  kind: 'flow';
  size: Size;
  nodes: PlacedNode[];
  connectors: Connector[];
  /** The box the nodes take, for fitting the map into view. */
  box: Box | undefined;
  /** What is drawn, with a margin: the part of the canvas that pictures of the map hold. */
  drawn: Box | undefined;
  /** The drawn root and first level, with the same margin: what a map opens on at least. */
  head: Box | undefined;
}

export interface ClusterDrawing {
  kind: 'cluster';
  size: Size;
  parts: FlowDrawing[];
  box: Box | undefined;
  drawn: Box | undefined;
  /** The first part's root and first level. */
  head: Box | undefined;
}

export type MapDrawing = FlowDrawing | ClusterDrawing;

/** How far a node's box reaches past its anchor, beyond the margins of `nodesBox`. */
const NODE_RIGHT = LAYOUT.nodeMaxWidth - LAYOUT.nodeAnchorLeft;
const NODE_BELOW = 120;
const EDGE = 40;

/** How far below its anchor a node reaches: at least the usual, more for a wrapped label. */
const reachBelow = (node: MindMapNode) =>
  Math.max(NODE_BELOW, nodeBoxHeight(node.title) - LAYOUT.nodeAnchorTop);

/** The node boxes' outline, `EDGE` wider on every side. */
function drawnArea(placed: PlacedNode[]): Box | undefined {
  if (placed.length === 0) return undefined;
  const left = Math.min(...placed.map(({ at }) => at.x)) - LAYOUT.nodeAnchorLeft - EDGE;
  const top = Math.min(...placed.map(({ at }) => at.y)) - LAYOUT.nodeAnchorTop - EDGE;
  const right = Math.max(...placed.map(({ at }) => at.x)) + NODE_RIGHT + EDGE;
  const bottom = Math.max(
    ...placed.map(({ node, at }) => at.y - LAYOUT.nodeAnchorTop + nodeBoxHeight(node.title) + EDGE),
  );
  return { left, top, width: right - left, height: bottom - top };
}

function shiftY(positions: Map<string, NodePosition>, dy: number) {
  if (dy === 0) return positions;
  return new Map([...positions].map(([id, at]) => [id, { ...at, y: at.y + dy }]));
}

/** Grows the canvas so every node fits, keeping the root at mid height. */
function fitNodesIn(positions: Map<string, NodePosition>, canvas: Size, nodes: MindMapNode[]) {
  const all = [...positions.values()];
  if (all.length === 0) return { positions, size: canvas };
  const middle = canvas.height / 2;
  const above = middle - Math.min(...all.map((at) => at.y)) + LAYOUT.nodeAnchorTop + EDGE;
  const lowest = Math.max(
    ...nodes.map((node) => {
      const at = positions.get(node.nodeId);
      return at ? at.y + reachBelow(node) : -Infinity;
    }),
  );
  const below = lowest - middle + EDGE;
  const height = Math.max(canvas.height, 2 * Math.ceil(Math.max(above, below)));
  const width = Math.max(
    canvas.width,
    Math.ceil(Math.max(...all.map((at) => at.x)) + NODE_RIGHT + EDGE),
  );
  return { positions: shiftY(positions, (height - canvas.height) / 2), size: { width, height } };
}

/** Grows a cluster part so its centred nodes fit. */
function fitPartIn(positions: Map<string, NodePosition>, side: Size, nodes: MindMapNode[]): Size {
  const box = nodesBox(positions.values());
  if (!box) return side;
  const below = Math.max(NODE_BELOW, ...nodes.map(reachBelow));
  return {
    width: Math.max(side.width, Math.ceil(box.width + NODE_RIGHT - 140)),
    height: Math.max(side.height, Math.ceil(box.height + below - 50)),
  };
}

export function drawFlow(nodes: MindMapNode[], canvas: Size, clustered = false): FlowDrawing {
  const layout = layoutTree(nodes, canvas);
  const centred = clustered ? centreInCanvas(layout.positions, canvas) : undefined;
  const { positions, size } = centred
    ? { positions: centred, size: fitPartIn(centred, canvas, nodes) }
    : fitNodesIn(layout.positions, canvas, nodes);
  const root = mapRoot(nodes);
  const drawn = new Set<string>();
  const placed = nodes.flatMap((node) => {
    const at = positions.get(node.nodeId);
    if (!at || drawn.has(node.nodeId)) return [];
    drawn.add(node.nodeId);
    return [{ node, at, isRoot: node === root }];
  });
  return {
    kind: 'flow',
    size,
    nodes: placed,
    connectors: connectorsOf({ ...layout, positions }),
    box: nodesBox(positions.values()),
    drawn: drawnArea(placed),
    head: drawnArea(placed.filter(({ at }) => at.level <= 1)),
  };
}

export function drawCluster(maps: MindMapNode[][], canvas: Size): ClusterDrawing {
  const side = (count: number, limit: number) =>
    Math.min(Math.max(count * CLUSTER.nodeSide, CLUSTER.nodeSide), limit);
  const parts = maps.map((nodes) =>
    drawFlow(
      nodes,
      { width: side(nodes.length, canvas.width), height: side(nodes.length, canvas.height) },
      true,
    ),
  );
  const frame = 2 * (CLUSTER.padding + CLUSTER.borderWidth);
  const width = Math.max(0, ...parts.map((part) => part.size.width + frame));
  const height =
    parts.reduce((total, part) => total + part.size.height + frame, 0) +
    CLUSTER.gap * Math.max(0, parts.length - 1);
  const inset = CLUSTER.padding + CLUSTER.borderWidth;
  const firstHead = parts[0]?.head;
  const framed =
    parts.length > 0
      ? { left: 0, top: 0, width: Math.max(1, width), height: Math.max(1, height) }
      : undefined;
  return {
    kind: 'cluster',
    size: { width: Math.max(canvas.width, width), height: Math.max(canvas.height, height) },
    parts,
    box: framed,
    drawn: framed && {
      left: -EDGE,
      top: -EDGE,
      width: framed.width + 2 * EDGE,
      height: framed.height + 2 * EDGE,
    },
    head: firstHead && { ...firstHead, left: firstHead.left + inset, top: firstHead.top + inset },
  };
}

/** The drawing of a map; a speaker map must be converted to its flow map first. */
export function drawMap(map: Exclude<MindMap, { type: 'speaker' }>, canvas: Size): MapDrawing {
  return map.type === 'cluster' ? drawCluster(map.maps, canvas) : drawFlow(map.nodes, canvas);
}

/**
 * The part of the canvas a picture of the map holds: what is drawn, in whole pixels, so
 * that an exported page is not mostly the canvas's empty room.
 */
export function pictureArea(drawing: MapDrawing): Box {
  const area = drawing.drawn ?? { left: 0, top: 0, ...drawing.size };
  const left = Math.floor(area.left);
  const top = Math.floor(area.top);
  return {
    left,
    top,
    width: Math.ceil(area.left + area.width) - left,
    height: Math.ceil(area.top + area.height) - top,
  };
}

export const pictureSize = (drawing: MapDrawing): Size => {
  const { width, height } = pictureArea(drawing);
  return { width, height };
};
