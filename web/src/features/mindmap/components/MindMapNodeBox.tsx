import type { CSSProperties } from 'react';
import { resolveColor, tintOf } from '../model/colors';
import { LAYOUT } from '../model/constants';
import type { PlacedNode } from '../model/drawing';

const SHADOW = `0 2px ${LAYOUT.nodeShadowBlur}px ${LAYOUT.nodeShadowSpread}px rgba(0, 0, 0, ${LAYOUT.nodeShadowOpacity})`;

export function MindMapNodeBox({ placed, shadows }: { placed: PlacedNode; shadows: boolean }) {
  const color = resolveColor(placed.node.color);
  const style: CSSProperties = {
    position: 'absolute',
    left: placed.at.x - LAYOUT.nodeAnchorLeft,
    top: placed.at.y - LAYOUT.nodeAnchorTop,
    boxSizing: 'border-box',
    padding: LAYOUT.nodePadding,
    minWidth: LAYOUT.nodeMinWidth,
    maxWidth: LAYOUT.nodeMaxWidth,
    borderRadius: LAYOUT.nodeBorderRadius,
    borderStyle: 'solid',
    borderWidth: LAYOUT.nodeBorderWidth,
    borderColor: placed.isRoot ? '#000000' : color,
    background: placed.isRoot ? '#FFFFFF' : tintOf(color),
    color: placed.isRoot ? '#000000' : color,
    textAlign: 'center',
    fontSize: LAYOUT.nodeFontSize,
    fontWeight: 400,
    lineHeight: LAYOUT.nodeLineHeight,
    overflowWrap: 'anywhere',
    whiteSpace: 'normal',
    boxShadow: shadows ? SHADOW : 'none',
  };
  return (
    <div style={style} data-node-id={placed.node.nodeId}>
      {placed.node.title}
    </div>
  );
}
