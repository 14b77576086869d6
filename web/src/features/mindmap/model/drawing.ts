// What a drawn map holds: every placed node, the connectors and, for a cluster map, the
// boxes of its parts. A drawing grows past the canvas it was given when its nodes would
// otherwise stand outside it, so that nothing is cut off in a capture.
import { CLUSTER, LAYOUT } from './constants';
import { connectorsOf, type Connector } from './connectors';
import { centreInCanvas, layoutTree, nodesBox, type Box } from './layout';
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
}

export interface ClusterDrawing {
  kind: 'cluster';
  size: Size;
  parts: FlowDrawing[];
  box: Box | undefined;
}

export type MapDrawing = FlowDrawing | ClusterDrawing;

/** How far a node's box reaches past its anchor, beyond the margins of `nodesBox`. */
const NODE_RIGHT = LAYOUT.nodeMaxWidth - LAYOUT.nodeAnchorLeft;
const NODE_BELOW = 120;
const EDGE = 40;

function shiftY(positions: Map<string, NodePosition>, dy: number) {
  if (dy === 0) return positions;
  return new Map([...positions].map(([id, at]) => [id, { ...at, y: at.y + dy }]));
}

/** Grows the canvas so every node fits, keeping the root at mid height. */
function fitNodesIn(positions: Map<string, NodePosition>, canvas: Size) {
  const all = [...positions.values()];
  if (all.length === 0) return { positions, size: canvas };
  const middle = canvas.height / 2;
  const above = middle - Math.min(...all.map((at) => at.y)) + LAYOUT.nodeAnchorTop + EDGE;
  const below = Math.max(...all.map((at) => at.y)) - middle + NODE_BELOW + EDGE;
  const height = Math.max(canvas.height, 2 * Math.ceil(Math.max(above, below)));
  const width = Math.max(
    canvas.width,
    Math.ceil(Math.max(...all.map((at) => at.x)) + NODE_RIGHT + EDGE),
  );
  return { positions: shiftY(positions, (height - canvas.height) / 2), size: { width, height } };
}

/** Grows a cluster part so its centred nodes fit. */
function fitPartIn(positions: Map<string, NodePosition>, side: Size): Size {
  const box = nodesBox(positions.values());
  if (!box) return side;
  return {
    width: Math.max(side.width, Math.ceil(box.width + NODE_RIGHT - 140)),
    height: Math.max(side.height, Math.ceil(box.height + NODE_BELOW - 50)),
  };
}

export function drawFlow(nodes: MindMapNode[], canvas: Size, clustered = false): FlowDrawing {
  const layout = layoutTree(nodes, canvas);
  const centred = clustered ? centreInCanvas(layout.positions, canvas) : undefined;
  const { positions, size } = centred
    ? { positions: centred, size: fitPartIn(centred, canvas) }
    : fitNodesIn(layout.positions, canvas);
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
  return {
    kind: 'cluster',
    size: { width: Math.max(canvas.width, width), height: Math.max(canvas.height, height) },
    parts,
    box:
      parts.length > 0
        ? { left: 0, top: 0, width: Math.max(1, width), height: Math.max(1, height) }
        : undefined,
  };
}

/** The drawing of a map; a speaker map must be converted to its flow map first. */
export function drawMap(map: Exclude<MindMap, { type: 'speaker' }>, canvas: Size): MapDrawing {
  return map.type === 'cluster' ? drawCluster(map.maps, canvas) : drawFlow(map.nodes, canvas);
}
