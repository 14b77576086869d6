// Makes an element a handle of the window: a press moves the window, a double press
// maximises it or puts it back. Buttons, fields, labels and links inside stay what they
// are, and so do the panels and menus that open from the handle over the page: under a
// window manager a move holds the keyboard until it ends, so a press there that started
// one would swallow the next key (the Escape that should close the panel).
import { useCallback, type MouseEvent } from 'react';
import { getCurrentWindow } from '../../../platform/desktop/window';
import { isDesktop } from '../../../platform/host';

const NOT_A_HANDLE = [
  'button',
  'a',
  'input',
  'textarea',
  'select',
  'label',
  '[role="button"]',
  '[role="dialog"]',
  '[role="menu"]',
  '[role="listbox"]',
  '[data-no-drag]',
].join(', ');

export function useWindowDrag(maximized: boolean): (event: MouseEvent) => void {
  return useCallback(
    (event: MouseEvent) => {
      if (!isDesktop() || event.button !== 0) return;
      if ((event.target as Element).closest(NOT_A_HANDLE)) return;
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
