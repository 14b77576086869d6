// Files dragged onto the desktop window from outside: the host takes the drag (the page
// never sees it) and reports it as window events, the drop with the files' paths.
import { useEffect, useRef } from 'react';
import { getCurrentWindow } from '../../../platform/desktop/window';
import { isDesktop } from '../../../platform/host';

export interface HostFileDropHandlers {
  /** Files are over the window (true) or have left it or been dropped (false). */
  onDragChange: (dragging: boolean) => void;
  onDrop: (paths: string[]) => void;
}

/** Listens while `enabled` in the desktop; the latest handlers are always the ones called. */
export function useHostFileDrop(enabled: boolean, handlers: HostFileDropHandlers): void {
  const latest = useRef(handlers);
  useEffect(() => {
    latest.current = handlers;
  });
  useEffect(() => {
    if (!enabled || !isDesktop()) return;
    let stop: (() => Promise<void>) | undefined;
    let stopped = false;
    void getCurrentWindow()
      .onDragDropEvent((event) => {
        if (event.type === 'enter' || event.type === 'over') latest.current.onDragChange(true);
        else if (event.type === 'leave') latest.current.onDragChange(false);
        else {
          latest.current.onDragChange(false);
          latest.current.onDrop(event.paths);
        }
      })
      .then((unlisten) => {
        if (stopped) void unlisten();
        else stop = unlisten;
      })
      .catch((cause: unknown) => console.error('[FileDrop] Could not listen for drops:', cause));
    return () => {
      stopped = true;
      void stop?.();
    };
  }, [enabled]);
}
