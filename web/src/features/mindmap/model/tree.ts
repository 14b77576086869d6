// Walks over a node list as a tree: who is whose child, how deep it goes, how wide a
// family gets. Every walk visits a node id once, so duplicated ids cannot loop.
import type { MindMapNode } from './types';

/** Nodes listed under their parent's id ("" for roots); a node is never its own child. */
export function childrenByParent(nodes: MindMapNode[]): Map<string, MindMapNode[]> {
  const children = new Map<string, MindMapNode[]>();
  for (const node of nodes) {
    if (node.parentNodeId === node.nodeId) continue;
    const list = children.get(node.parentNodeId);
    if (list) list.push(node);
    else children.set(node.parentNodeId, [node]);
  }
  return children;
}

/** Levels a tree reaches: a lone root counts 1; with no root at all, the node count. */
export function treeDepth(nodes: MindMapNode[]): number {
  const roots = nodes.filter((node) => node.parentNodeId === '');
  if (roots.length === 0) return nodes.length;
  const children = childrenByParent(nodes);
  const seen = new Set<string>();
  let depth = 0;
  let level = roots.filter((node) => !seen.has(node.nodeId) && seen.add(node.nodeId));
  while (level.length > 0) {
    depth += 1;
    const next: MindMapNode[] = [];
    for (const node of level) {
      for (const child of children.get(node.nodeId) ?? []) {
        if (seen.has(child.nodeId)) continue;
        seen.add(child.nodeId);
        next.push(child);
      }
    }
    level = next;
  }
  return depth;
}

/** The most nodes that share one parent; the roots count as one family. */
export function largestFamily(nodes: MindMapNode[]): number {
  const counts = new Map<string, number>();
  for (const node of nodes) counts.set(node.parentNodeId, (counts.get(node.parentNodeId) ?? 0) + 1);
  return Math.max(0, ...counts.values());
}

/** The first node without a parent (or its own parent), else the first node. */
export function mapRoot(nodes: MindMapNode[]): MindMapNode | undefined {
  return (
    nodes.find((node) => node.parentNodeId === '' || node.parentNodeId === node.nodeId) ?? nodes[0]
  );
}
