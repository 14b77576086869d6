// The lines between a parent and its children, as SVG path data: a bracket for a family
// of leaves, one curve per child otherwise.
import { resolveColor } from './colors';
import { LAYOUT } from './constants';
import type { TreeLayout } from './layout';

export interface Connector {
  key: string;
  d: string;
  color: string;
}

const OUT = LAYOUT.nodeAnchorLeft;
const STEM = 2 * LAYOUT.nodeAnchorLeft;
const CORNER = LAYOUT.connectorCornerRadius;

export function connectorsOf(layout: TreeLayout): Connector[] {
  const { positions, children } = layout;
  const connectors: Connector[] = [];
  for (const [parentId, kids] of children) {
    const parent = positions.get(parentId);
    if (!parent) continue;
    const placed = kids
      .map((node) => ({ node, at: positions.get(node.nodeId) }))
      .filter(
        (kid): kid is { node: (typeof kids)[number]; at: NonNullable<typeof kid.at> } =>
          kid.at !== undefined,
      );
    if (placed.length === 0) continue;
    const allLeaves = placed.every(({ node }) => (children.get(node.nodeId) ?? []).length === 0);
    if (placed.length > 1 && allLeaves) {
      const sorted = [...placed].sort((a, b) => a.at.y - b.at.y);
      const stemX = parent.x + STEM;
      const highest = sorted[0]!.at.y;
      const lowest = sorted[sorted.length - 1]!.at.y;
      const parts = [
        `M ${parent.x + OUT} ${parent.y} L ${stemX} ${parent.y}`,
        `M ${stemX} ${highest} L ${stemX} ${lowest - CORNER}`,
      ];
      sorted.forEach(({ at }, index) => {
        const end = `L ${at.x - OUT} ${at.y}`;
        parts.push(
          index === sorted.length - 1
            ? `M ${stemX} ${at.y - CORNER} Q ${stemX} ${at.y} ${stemX + CORNER} ${at.y} ${end}`
            : `M ${stemX} ${at.y} ${end}`,
        );
      });
      connectors.push({
        key: `${parentId}:bracket`,
        d: parts.join(' '),
        color: resolveColor(placed[0]!.node.color),
      });
      continue;
    }
    for (const { node, at } of placed) {
      const sx = parent.x + OUT;
      const sy = parent.y;
      const ex = at.x - OUT;
      const ey = at.y;
      const c = Math.min(Math.hypot(ex - sx, ey - sy) * 0.4, 100);
      const bend = 0.2 * (ey - sy);
      connectors.push({
        key: `${parentId}:${node.nodeId}`,
        d: `M ${sx} ${sy} C ${sx + c} ${sy + bend} ${ex - c} ${ey - bend} ${ex} ${ey}`,
        color: resolveColor(node.color),
      });
    }
  }
  return connectors;
}
