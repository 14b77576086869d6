// A drawn map: absolutely placed node boxes over one SVG layer of connectors, so that the
// same elements can be shown in the viewer and captured as pictures.
import { CLUSTER, LAYOUT } from '../model/constants';
import type { FlowDrawing, MapDrawing } from '../model/drawing';
import { MindMapNodeBox } from './MindMapNodeBox';

function FlowDrawingView({ drawing, shadows }: { drawing: FlowDrawing; shadows: boolean }) {
  const { width, height } = drawing.size;
  return (
    <div style={{ position: 'relative', width, height }} data-mindmap-canvas="">
      <svg
        width={width}
        height={height}
        style={{
          position: 'absolute',
          left: 0,
          top: 0,
          pointerEvents: 'none',
          overflow: 'visible',
        }}
        aria-hidden="true"
      >
        {drawing.connectors.map((connector) => (
          <path
            key={connector.key}
            d={connector.d}
            stroke={connector.color}
            strokeOpacity={LAYOUT.connectorOpacity}
            strokeWidth={LAYOUT.edgeStrokeWidth}
            fill="none"
          />
        ))}
      </svg>
      {drawing.nodes.map((placed) => (
        <MindMapNodeBox key={placed.node.nodeId} placed={placed} shadows={shadows} />
      ))}
    </div>
  );
}

export function MindMapDrawingView({
  drawing,
  shadows,
}: {
  drawing: MapDrawing;
  shadows: boolean;
}) {
  if (drawing.kind === 'flow') return <FlowDrawingView drawing={drawing} shadows={shadows} />;
  return (
    <div
      style={{
        display: 'flex',
        flexDirection: 'column',
        alignItems: 'flex-start',
        gap: CLUSTER.gap,
        width: drawing.size.width,
        minHeight: drawing.size.height,
      }}
      data-mindmap-canvas=""
    >
      {drawing.parts.map((part, index) => (
        <div
          key={index}
          style={{
            boxSizing: 'content-box',
            padding: CLUSTER.padding,
            border: `${CLUSTER.borderWidth}px solid ${CLUSTER.borderColor}`,
          }}
          data-cluster-part=""
        >
          <FlowDrawingView drawing={part} shadows={shadows} />
        </div>
      ))}
    </div>
  );
}
