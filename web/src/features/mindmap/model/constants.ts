// Sizes of the drawn maps, in CSS pixels.

export const LAYOUT = {
  nodeMinWidth: 280,
  nodeMaxWidth: 300,
  nodeFontSize: 14,
  nodeLineHeight: 1.4,
  nodePadding: 12,
  nodeBorderRadius: 6,
  nodeBorderWidth: 0.5,
  nodeShadowBlur: 4,
  nodeShadowSpread: 1,
  nodeShadowOpacity: 0.08,
  nodeColorBlendAmount: 0.04,
  /** Where a node's box starts relative to its anchor point. */
  nodeAnchorLeft: 75,
  nodeAnchorTop: 20,
  horizontalSpacing: 420,
  nodeHeight: 100,
  nodeWidth: 280,
  minVerticalGap: 120,
  minDimension: 300,
  edgeStrokeWidth: 1.5,
  connectorCornerRadius: 60,
  connectorOpacity: 0.7,
  rootX: 200,
} as const;

export const VIEWER = {
  minScale: 0.1,
  maxScale: 2,
  /** The smallest text, in screen pixels, that a map opens with. */
  readableTextSize: 11,
  navigationMoveDistance: 250,
  /** How far the box around the nodes reaches past their anchors. */
  boxMarginX: 140,
  boxMarginY: 50,
} as const;

export const CANVAS = {
  minSide: 300,
  padding: 500,
  levelWidth: 200 + 150,
  rowHeight: 80 + 220,
} as const;

export const CLUSTER = {
  gap: 100,
  nodeSide: 400,
  padding: 20,
  borderWidth: 1,
  borderColor: '#2196F3',
} as const;

export const DEFAULT_NODE_COLOR = '#9E9E9E';
