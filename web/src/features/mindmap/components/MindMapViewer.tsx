// A pannable, zoomable view of a drawn map. Panning and zooming only move the one layer
// that holds the drawing (at most once per frame); the map is never drawn again for them.
import {
  useCallback,
  useEffect,
  useImperativeHandle,
  useLayoutEffect,
  useRef,
  useState,
  type ReactNode,
  type Ref,
} from 'react';
import type { Box } from '../model/layout';
import type { Size } from '../model/types';
import {
  fitTransform,
  openingTransform,
  sizeChangedEnough,
  wheelPan,
  wheelZoom,
  zoomAround,
  type Point,
  type Transform,
} from '../model/viewer-transform';

export interface MindMapViewerHandle {
  panBy: (dx: number, dy: number) => void;
  container: HTMLDivElement | null;
}

export interface MindMapViewerProps {
  /** The drawn map. */
  content: ReactNode;
  /** The box of the drawn nodes; nothing is fitted without one. */
  box: Box | undefined;
  /** What is drawn, for showing a large map by its width; the box when absent. */
  drawn?: Box | undefined;
  /** The drawn root and first level, which a map fitted to the view opens on at least. */
  head?: Box | undefined;
  /** Pixels at the bottom of the view that its own buttons cover: nothing is fitted there. */
  reservedBottom?: number;
  canvasSize: Size;
  onPan?: (move: Point) => void;
  zoomLevel?: number;
  onZoomChange?: (scale: number) => void;
  centerOffset?: Point;
  fitToView?: boolean;
  interactionDisabled?: boolean;
  ref?: Ref<MindMapViewerHandle>;
}

const ANIMATION = 'transform 0.3s ease-out';
const WHEEL_SETTLE_MS = 200;

export function MindMapViewer({
  content,
  box,
  drawn,
  head,
  reservedBottom = 0,
  canvasSize,
  onPan,
  zoomLevel,
  onZoomChange,
  centerOffset,
  fitToView = false,
  interactionDisabled = false,
  ref,
}: MindMapViewerProps) {
  const containerRef = useRef<HTMLDivElement>(null);
  const layerRef = useRef<HTMLDivElement>(null);
  const transform = useRef<Transform>({ x: 0, y: 0, scale: 1 });
  const frame = useRef(0);
  const animated = useRef(true);
  /** Set for the first fit, which must not slide in from the top-left corner. */
  const instant = useRef(true);
  const fitted = useRef(false);
  const seenZoom = useRef<number | undefined>(undefined);
  const [containerSize, setContainerSize] = useState<Size>();
  const [dragging, setDragging] = useState(false);
  const callbacks = useRef({ onPan, onZoomChange });
  useEffect(() => {
    callbacks.current = { onPan, onZoomChange };
  });

  const apply = useCallback(() => {
    if (frame.current) return;
    frame.current = requestAnimationFrame(() => {
      frame.current = 0;
      const layer = layerRef.current;
      if (!layer) return;
      const { x, y, scale } = transform.current;
      layer.style.transition = animated.current && !instant.current ? ANIMATION : 'none';
      instant.current = false;
      layer.style.transform = `translate(${x}px, ${y}px) scale(${scale})`;
    });
  }, []);
  useEffect(() => () => cancelAnimationFrame(frame.current), []);

  const moveBy = useCallback(
    (move: Point) => {
      const current = transform.current;
      transform.current = { ...current, x: current.x + move.x, y: current.y + move.y };
      apply();
      callbacks.current.onPan?.(move);
    },
    [apply],
  );

  useImperativeHandle(
    ref,
    () => ({
      panBy: (dx, dy) => moveBy({ x: dx, y: dy }),
      get container() {
        return containerRef.current;
      },
    }),
    [moveBy],
  );

  useLayoutEffect(() => {
    const element = containerRef.current;
    if (!element) return;
    const measure = () => {
      const next = { width: element.clientWidth, height: element.clientHeight };
      setContainerSize((before) => (sizeChangedEnough(before, next) ? next : before));
    };
    measure();
    const observer = new ResizeObserver(measure);
    observer.observe(element);
    return () => observer.disconnect();
  }, []);

  const offsetX = centerOffset?.x;
  const offsetY = centerOffset?.y;
  useEffect(() => {
    if (!containerSize || containerSize.width === 0 || containerSize.height === 0 || !box) return;
    const offset =
      offsetX === undefined || offsetY === undefined ? undefined : { x: offsetX, y: offsetY };
    transform.current = fitToView
      ? openingTransform({ box, drawn, head }, containerSize, reservedBottom)
      : fitTransform(box, containerSize, fitToView, offset, drawn);
    fitted.current = true;
    apply();
    callbacks.current.onZoomChange?.(transform.current.scale);
  }, [
    box,
    drawn,
    head,
    reservedBottom,
    canvasSize.width,
    canvasSize.height,
    containerSize,
    offsetX,
    offsetY,
    fitToView,
    apply,
  ]);

  useEffect(() => {
    if (zoomLevel === undefined || fitToView || !fitted.current) return;
    if (seenZoom.current === undefined) {
      seenZoom.current = zoomLevel;
      return;
    }
    seenZoom.current = zoomLevel;
    if (zoomLevel === transform.current.scale || !containerSize) return;
    const centre = { x: containerSize.width / 2, y: containerSize.height / 2 };
    transform.current = zoomAround(transform.current, zoomLevel, centre);
    apply();
  }, [zoomLevel, fitToView, containerSize, apply]);

  useEffect(() => {
    const element = containerRef.current;
    if (!element || interactionDisabled) return;
    let settle: ReturnType<typeof setTimeout> | undefined;
    const onWheel = (event: WheelEvent) => {
      event.preventDefault();
      animated.current = false;
      clearTimeout(settle);
      settle = setTimeout(() => {
        animated.current = true;
      }, WHEEL_SETTLE_MS);
      if (event.ctrlKey || event.metaKey) {
        const bounds = element.getBoundingClientRect();
        const pointer = { x: event.clientX - bounds.left, y: event.clientY - bounds.top };
        transform.current = wheelZoom(transform.current, event.deltaY, pointer);
        apply();
        callbacks.current.onZoomChange?.(transform.current.scale);
        return;
      }
      const move = wheelPan(event.deltaX, event.deltaY);
      if (move.x !== 0 || move.y !== 0) moveBy(move);
    };
    element.addEventListener('wheel', onWheel, { passive: false });
    return () => {
      element.removeEventListener('wheel', onWheel);
      clearTimeout(settle);
    };
  }, [interactionDisabled, apply, moveBy]);

  const last = useRef<Point>({ x: 0, y: 0 });
  const endDrag = () => {
    if (!dragging) return;
    setDragging(false);
    animated.current = true;
  };

  return (
    <div
      ref={containerRef}
      data-mindmap-viewer=""
      className="relative h-full w-full overflow-hidden bg-white"
      style={{
        backgroundImage: 'radial-gradient(circle, #d1d5db 1px, transparent 1px)',
        backgroundSize: '24px 24px',
        cursor: interactionDisabled ? 'default' : dragging ? 'grabbing' : 'grab',
        touchAction: 'none',
      }}
      onMouseDown={(event) => {
        if (interactionDisabled || event.button !== 0) return;
        event.preventDefault();
        last.current = { x: event.clientX, y: event.clientY };
        animated.current = false;
        setDragging(true);
      }}
      onMouseMove={(event) => {
        if (!dragging) return;
        const move = { x: event.clientX - last.current.x, y: event.clientY - last.current.y };
        last.current = { x: event.clientX, y: event.clientY };
        moveBy(move);
      }}
      onMouseUp={endDrag}
      onMouseLeave={endDrag}
    >
      <div
        ref={layerRef}
        data-mindmap-layer=""
        style={{
          position: 'absolute',
          left: 0,
          top: 0,
          transformOrigin: '0 0',
          width: canvasSize.width,
          height: canvasSize.height,
          willChange: 'transform',
        }}
      >
        {content}
      </div>
    </div>
  );
}
