// The invisible copy of a map that pictures are taken from: off screen, at the drawing's
// full size, on white and without shadows.
import type { Ref } from 'react';
import type { MapDrawing } from '../model/drawing';
import { MindMapDrawingView } from './MindMapDrawingView';

export function MindMapCaptureCopy({
  drawing,
  ref,
}: {
  drawing: MapDrawing;
  ref: Ref<HTMLDivElement>;
}) {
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
        style={{ width: drawing.size.width, height: drawing.size.height, background: '#ffffff' }}
      >
        <MindMapDrawingView drawing={drawing} shadows={false} />
      </div>
    </div>
  );
}
