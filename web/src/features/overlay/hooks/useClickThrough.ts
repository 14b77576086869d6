// Follows the pointer the host reports and lets clicks through the overlay everywhere
// but over its controls. Tracking runs from the page's opening to its closing.
import { useEffect, useRef, type RefObject } from 'react';
import { MeetingEvents } from '../../../lib/meetings/window-events';
import { currentWindowPlacement } from '../../../platform/desktop/window';
import { invoke, listen, type UnlistenFn } from '../../../platform/host';
import {
  ClickThroughSwitch,
  isOverControls,
  type Box,
  type Point,
  type WindowPlacement,
} from '../model/click-through';

export const PLACEMENT_POLL_MS = 500;

function boxOf(element: HTMLElement | null): Box | null {
  if (!element) return null;
  const { left, top, right, bottom } = element.getBoundingClientRect();
  return { left, top, right, bottom };
}

export function useClickThrough(
  bar: RefObject<HTMLElement | null>,
  panel: RefObject<HTMLElement | null>,
  panelOpen: boolean,
): void {
  const panelOpenNow = useRef(panelOpen);
  useEffect(() => {
    panelOpenNow.current = panelOpen;
  });

  useEffect(() => {
    let active = true;
    let placement: WindowPlacement | null = null;
    const toggle = new ClickThroughSwitch();

    const refresh = () =>
      currentWindowPlacement().then(
        (next) => {
          placement = next;
        },
        (cause: unknown) => console.error('Failed to get window position:', cause),
      );
    void refresh();
    const poll = setInterval(() => void refresh(), PLACEMENT_POLL_MS);

    const onPointer = (pointer: Point) => {
      const over = isOverControls(
        pointer,
        placement,
        boxOf(bar.current),
        panelOpenNow.current ? boxOf(panel.current) : null,
      );
      const change = toggle.next(over);
      if (change === null) return;
      console.log(
        change === 'enter'
          ? '[OverlayApp] Cursor ENTERED interactive area, disabling click-through'
          : '[OverlayApp] Cursor LEFT interactive area, enabling click-through',
      );
      invoke('set_overlay_ignore_cursor', { ignore: change === 'leave' }).catch((cause: unknown) =>
        console.error('[OverlayApp] Failed to set click-through:', cause),
      );
    };

    let stopListening: UnlistenFn | undefined;
    void listen<Point>(MeetingEvents.CURSOR_MOVE, onPointer).then((unlisten) => {
      if (active) stopListening = unlisten;
      else void unlisten();
    });
    invoke('start_cursor_tracking').catch((cause: unknown) =>
      console.error('[OverlayApp] Failed to start cursor tracking:', cause),
    );

    return () => {
      active = false;
      clearInterval(poll);
      void stopListening?.();
      invoke('stop_cursor_tracking').catch((cause: unknown) =>
        console.error('[OverlayApp] Failed to stop cursor tracking:', cause),
      );
    };
  }, [bar, panel]);
}
