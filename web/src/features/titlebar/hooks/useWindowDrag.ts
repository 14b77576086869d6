// Makes an element a handle of the window: a press moves the window, a double press
// maximises it or puts it back. Buttons, fields and links inside stay what they are.
import { useCallback, type MouseEvent } from 'react';
import { getCurrentWindow } from '../../../platform/desktop/window';
import { isDesktop } from '../../../platform/host';

const INTERACTIVE = 'button, a, input, textarea, select, [role="button"], [data-no-drag]';

export function useWindowDrag(maximized: boolean): (event: MouseEvent) => void {
  return useCallback(
    (event: MouseEvent) => {
      if (!isDesktop() || event.button !== 0) return;
      if ((event.target as Element).closest(INTERACTIVE)) return;
      // The window manager takes the pointer once a drag starts, so the second press of a
      // double click is the one that arrives here, not a dblclick event.
      const appWindow = getCurrentWindow();
      if (event.detail === 2) {
        (maximized ? appWindow.unmaximize() : appWindow.maximize()).catch((cause: unknown) =>
          console.error('[TitleBar] Maximize toggle failed:', cause),
        );
        return;
      }
      appWindow
        .startDragging()
        .catch((cause: unknown) => console.error('[TitleBar] Window drag failed:', cause));
    },
    [maximized],
  );
}
