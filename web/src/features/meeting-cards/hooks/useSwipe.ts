// Lets a card be dragged or trackpad-swiped to the right to dismiss it. The card's width
// sets the threshold; `onSwipedOut` runs on the frame after the card flies out.
import { useCallback, useEffect, useRef, useState, type PointerEvent } from 'react';
import {
  DRAG_SLOP_PX,
  dragOffset,
  flyOutOffset,
  isSidewaysWheel,
  releaseTarget,
  SETTLE_MS,
  WHEEL_SETTLE_MS,
  wheelOffset,
} from '../model/swipe';

export interface Swipe {
  offset: number;
  animating: boolean;
  /** Whether the last gesture moved the card; cleared by the next press. */
  wasDragged: () => boolean;
  reset: () => void;
  bindCard: (element: HTMLElement | null) => void;
  handlers: {
    onPointerDown: (event: PointerEvent<HTMLElement>) => void;
    onPointerMove: (event: PointerEvent<HTMLElement>) => void;
    onPointerUp: (event: PointerEvent<HTMLElement>) => void;
    onPointerCancel: (event: PointerEvent<HTMLElement>) => void;
  };
}

export function useSwipe(onSwipedOut: () => void): Swipe {
  const [offset, setOffset] = useState(0);
  const [animating, setAnimating] = useState(false);
  const [card, setCard] = useState<HTMLElement | null>(null);
  const gesture = useRef<{ pointerId: number; startX: number } | null>(null);
  const dragged = useRef(false);
  const current = useRef(0);
  const timers = useRef<{ settle?: number; wheel?: number }>({});
  const latestOnSwipedOut = useRef(onSwipedOut);
  useEffect(() => {
    latestOnSwipedOut.current = onSwipedOut;
  });

  const move = useCallback((value: number) => {
    current.current = value;
    setOffset(value);
  }, []);

  const release = useCallback(() => {
    const width = card?.offsetWidth;
    setAnimating(true);
    if (releaseTarget(current.current, width) === 'out') {
      move(flyOutOffset(width));
      requestAnimationFrame(() => latestOnSwipedOut.current());
      return;
    }
    move(0);
    window.clearTimeout(timers.current.settle);
    timers.current.settle = window.setTimeout(() => setAnimating(false), SETTLE_MS);
  }, [card, move]);

  const reset = useCallback(() => {
    window.clearTimeout(timers.current.settle);
    window.clearTimeout(timers.current.wheel);
    gesture.current = null;
    dragged.current = false;
    setAnimating(false);
    move(0);
  }, [move]);

  // React's wheel listeners are passive; a sideways swipe must stop the page scrolling.
  useEffect(() => {
    if (!card) return;
    const onWheel = (event: WheelEvent) => {
      if (!isSidewaysWheel(event.deltaX, event.deltaY)) return;
      event.preventDefault();
      dragged.current = true;
      setAnimating(false);
      move(wheelOffset(current.current, event.deltaX, card.offsetWidth));
      window.clearTimeout(timers.current.wheel);
      timers.current.wheel = window.setTimeout(release, WHEEL_SETTLE_MS);
    };
    card.addEventListener('wheel', onWheel, { passive: false });
    return () => card.removeEventListener('wheel', onWheel);
  }, [card, move, release]);

  useEffect(() => {
    const pending = timers.current;
    return () => {
      window.clearTimeout(pending.settle);
      window.clearTimeout(pending.wheel);
    };
  }, []);

  const end = (event: PointerEvent<HTMLElement>) => {
    if (gesture.current?.pointerId !== event.pointerId) return;
    gesture.current = null;
    release();
  };

  return {
    offset,
    animating,
    wasDragged: () => dragged.current,
    reset,
    bindCard: setCard,
    handlers: {
      onPointerDown: (event) => {
        event.currentTarget.setPointerCapture?.(event.pointerId);
        gesture.current = { pointerId: event.pointerId, startX: event.clientX };
        dragged.current = false;
        setAnimating(false);
      },
      onPointerMove: (event) => {
        const active = gesture.current;
        if (active?.pointerId !== event.pointerId) return;
        const dx = event.clientX - active.startX;
        if (Math.abs(dx) > DRAG_SLOP_PX) dragged.current = true;
        move(dragOffset(dx));
      },
      onPointerUp: end,
      onPointerCancel: end,
    },
  };
}
