// Places the nodes of a flow-like map: the root on the left at mid height, each level
// 420 px further right, leaf families stacked downwards from their parent and families
// with grandchildren centred on it.
import { LAYOUT, VIEWER } from './constants';
import { nodeBoxHeight } from './node-size';
import { childrenByParent } from './tree';
import type { MindMapNode, NodePosition, Size } from './types';

const LEAF_HEIGHT = LAYOUT.nodeHeight + LAYOUT.minVerticalGap;
const GAP = LAYOUT.minVerticalGap;

export interface TreeLayout {
  positions: Map<string, NodePosition>;
  /** The children each placed node was drawn with, by the parent's id. */
  children: Map<string, MindMapNode[]>;
  /** The id of the root when it is a real node; absent for an invisible root. */
  rootId: string | undefined;
}

interface Root {
  id: string;
  node: MindMapNode | undefined;
}

function findRoot(nodes: MindMapNode[]): Root {
  const ids = new Set(nodes.map((node) => node.nodeId));
  const orphan = nodes.find(
    (node) =>
      node.parentNodeId !== '' && node.parentNodeId !== node.nodeId && !ids.has(node.parentNodeId),
  );
  if (orphan) return { id: orphan.parentNodeId, node: undefined };
  const node =
    nodes.find((item) => item.parentNodeId === '' || item.parentNodeId === item.nodeId) ??
    nodes[0]!;
  return { id: node.nodeId, node };
}

/** The tree under the root, each node id once, so repeated ids and loops end. */
function spanningTree(rootId: string, all: Map<string, MindMapNode[]>) {
  const tree = new Map<string, MindMapNode[]>();
  const seen = new Set([rootId]);
  const stack = [rootId];
  while (stack.length > 0) {
    const id = stack.pop()!;
    const kids = (all.get(id) ?? []).filter((child) => !seen.has(child.nodeId));
    for (const child of kids) seen.add(child.nodeId);
    tree.set(id, kids);
    stack.push(...kids.map((child) => child.nodeId));
  }
  return tree;
}

/**
 * The height a node needs for itself: a leaf's share, or more for a label that wraps onto
 * many lines, so that its box (which hangs below its anchor) stays clear of the next one.
 */
const ownHeight = (node: MindMapNode | undefined) =>
  node
    ? Math.max(LEAF_HEIGHT, 2 * (nodeBoxHeight(node.title) - LAYOUT.nodeAnchorTop))
    : LEAF_HEIGHT;

/** How far a node's subtree reaches above and below the node's anchor. */
interface Span {
  above: number;
  below: number;
}

const spanHeight = (span: Span) => span.above + span.below;

/**
 * The span of every subtree. A family of leaves hangs down from its parent (the first leaf
 * level with it), so its subtree reaches further below than above; a family with
 * grandchildren is centred on its parent. Siblings are stacked by these spans, so a long
 * family of leaves never runs into the next branch.
 */
function subtreeSpans(root: Root, tree: Map<string, MindMapNode[]>): Map<string, Span> {
  const rootId = root.id;
  const byId = new Map<string, MindMapNode | undefined>([[rootId, root.node]]);
  for (const kids of tree.values()) for (const kid of kids) byId.set(kid.nodeId, kid);
  const spans = new Map<string, Span>();
  const order: string[] = [];
  const stack = [rootId];
  while (stack.length > 0) {
    const id = stack.pop()!;
    order.push(id);
    for (const child of tree.get(id) ?? []) stack.push(child.nodeId);
  }
  for (const id of order.reverse()) {
    const half = ownHeight(byId.get(id)) / 2;
    const kids = tree.get(id) ?? [];
    if (kids.length === 0) {
      spans.set(id, { above: half, below: half });
      continue;
    }
    const kidSpans = kids.map((child) => spans.get(child.nodeId)!);
    const block = kidSpans.reduce((total, span) => total + spanHeight(span) + GAP, 0) - GAP;
    const leavesOnly = kids.every((child) => (tree.get(child.nodeId) ?? []).length === 0);
    const above = leavesOnly ? kidSpans[0]!.above : block / 2;
    spans.set(id, { above: Math.max(half, above), below: Math.max(half, block - above) });
  }
  return spans;
}

export function layoutTree(nodes: MindMapNode[], canvas: Size): TreeLayout {
  const positions = new Map<string, NodePosition>();
  if (nodes.length === 0) return { positions, children: new Map(), rootId: undefined };
  const root = findRoot(nodes);
  const tree = spanningTree(root.id, childrenByParent(nodes));
  const spans = subtreeSpans(root, tree);
  const span = (node: MindMapNode) => spans.get(node.nodeId)!;
  const hasChildren = (node: MindMapNode) => (tree.get(node.nodeId) ?? []).length > 0;

  const pending: { id: string; x: number; y: number; level: number }[] = [];
  const placeChildren = (id: string, x: number, y: number, level: number) => {
    const kids = tree.get(id) ?? [];
    if (kids.length === 0) return;
    const place = (child: MindMapNode, childY: number) => {
      positions.set(child.nodeId, { x: x + LAYOUT.horizontalSpacing, y: childY, level: level + 1 });
      pending.push({
        id: child.nodeId,
        x: x + LAYOUT.horizontalSpacing,
        y: childY,
        level: level + 1,
      });
    };
    if (!kids.some(hasChildren)) {
      const [first, ...rest] = kids as [MindMapNode, ...MindMapNode[]];
      place(first, y);
      let edge = y + span(first).below + GAP;
      for (const child of rest) {
        place(child, edge + span(child).above);
        edge += spanHeight(span(child)) + GAP;
      }
      return;
    }
    const block = kids.reduce((total, child) => total + spanHeight(span(child)) + GAP, 0) - GAP;
    let top = y - block / 2;
    for (const child of kids) {
      place(child, top + span(child).above);
      top += spanHeight(span(child)) + GAP;
    }
  };

  const rootY = canvas.height / 2;
  if (root.node) positions.set(root.id, { x: LAYOUT.rootX, y: rootY, level: 0 });
  placeChildren(root.id, LAYOUT.rootX, rootY, 0);
  while (pending.length > 0) {
    const next = pending.pop()!;
    placeChildren(next.id, next.x, next.y, next.level);
  }
  return { positions, children: tree, rootId: root.node ? root.id : undefined };
}

export interface Box {
  left: number;
  top: number;
  width: number;
  height: number;
}

/** The box the drawn nodes take: their anchors, 140 px wider on each side, 50 px taller. */
export function nodesBox(positions: Iterable<NodePosition>): Box | undefined {
  let left = Infinity;
  let top = Infinity;
  let right = -Infinity;
  let bottom = -Infinity;
  for (const { x, y } of positions) {
    left = Math.min(left, x);
    right = Math.max(right, x);
    top = Math.min(top, y);
    bottom = Math.max(bottom, y);
  }
  if (left === Infinity) return undefined;
  return {
    left: left - VIEWER.boxMarginX,
    top: top - VIEWER.boxMarginY,
    width: Math.max(1, right - left + 2 * VIEWER.boxMarginX),
    height: Math.max(1, bottom - top + 2 * VIEWER.boxMarginY),
  };
}

/** Moves the positions so that their box sits in the middle of the canvas. */
export function centreInCanvas(
  positions: Map<string, NodePosition>,
  canvas: Size,
): Map<string, NodePosition> {
  const box = nodesBox(positions.values());
  if (!box) return positions;
  const dx = Math.max((canvas.width - box.width) / 2, 0) - box.left;
  const dy = Math.max((canvas.height - box.height) / 2, 0) - box.top;
  const moved = new Map<string, NodePosition>();
  for (const [id, position] of positions) {
    moved.set(id, { ...position, x: position.x + dx, y: position.y + dy });
  }
  return moved;
}
