import { useEffect, useLayoutEffect, useRef, useState, type RefObject } from 'react';
import { nextLayerOrder, openLayer, pressedWithin, type Layer } from './layer-stack';

/**
 * While `active`, calls `onDismiss` on a pointer press outside `element` (and outside what
 * opened above it) or on Escape when nothing opened above it.
 */
export function useDismiss(
  element: RefObject<HTMLElement | null>,
  onDismiss: () => void,
  active = true,
): void {
  const [opened, setOpened] = useState(() => ({ active, order: active ? nextLayerOrder() : 0 }));
  if (opened.active !== active) setOpened({ active, order: active ? nextLayerOrder() : 0 });
  const order = opened.order;
  const latest = useRef(onDismiss);
  const escape = useRef<(() => void) | null>(() => latest.current());
  useEffect(() => {
    latest.current = onDismiss;
  });
  useLayoutEffect(() => {
    if (!active) return;
    const layer: Layer = { order, element, escape };
    const close = openLayer(layer);
    const onPointer = (event: PointerEvent) => {
      if (element.current && !pressedWithin(layer, event.target as Node)) latest.current();
    };
    document.addEventListener('pointerdown', onPointer, true);
    return () => {
      close();
      document.removeEventListener('pointerdown', onPointer, true);
    };
  }, [element, active, order]);
}
