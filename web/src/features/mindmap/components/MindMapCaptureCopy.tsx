// The invisible copy of a map that pictures are taken from: off screen, cropped to what is
// drawn, on white and without shadows.
import type { Ref } from 'react';
import { pictureArea, type MapDrawing } from '../model/drawing';
import { MindMapDrawingView } from './MindMapDrawingView';

export function MindMapCaptureCopy({
  drawing,
  ref,
}: {
  drawing: MapDrawing;
  ref: Ref<HTMLDivElement>;
}) {
  const area = pictureArea(drawing);
  return (
    <div
      aria-hidden="true"
      style={{
        position: 'fixed',
        left: -10_000,
        top: -10_000,
        opacity: 0,
        pointerEvents: 'none',
      }}
    >
      <div
        ref={ref}
        data-mindmap-copy=""
        style={{
          position: 'relative',
          overflow: 'hidden',
          width: area.width,
          height: area.height,
          background: '#ffffff',
        }}
      >
        <div style={{ position: 'absolute', left: -area.left, top: -area.top }}>
          <MindMapDrawingView drawing={drawing} shadows={false} />
        </div>
      </div>
    </div>
  );
}
