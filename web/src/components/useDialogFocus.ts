// What a dialog does with the keyboard: it takes the focus when it opens (the field marked
// `data-autofocus` or already focused inside it, else the dialog itself), Escape closes it
// when it is the topmost layer, and when it closes the focus goes back to where it was, so
// that keys never land in the page behind a dialog.
import { useEffect, useLayoutEffect, useRef, useState, type RefObject } from 'react';
import { nextLayerOrder, openLayer } from './layer-stack';

function canTakeFocus(element: Element | null): element is HTMLElement {
  return element instanceof HTMLElement && element.isConnected && element !== document.body;
}

/**
 * Makes `dialog` the keyboard's while `open`. `onEscape` is called for Escape when this
 * dialog is the topmost layer; pass null while it must not be dismissed.
 */
export function useDialogFocus(
  dialog: RefObject<HTMLElement | null>,
  onEscape: (() => void) | null,
  open = true,
): void {
  // Noted while the dialog renders as it opens, before a field in it takes the focus on
  // its own.
  const noted = (now: boolean) => ({
    open: now,
    order: now ? nextLayerOrder() : 0,
    returnTo: now ? document.activeElement : null,
  });
  const [opened, setOpened] = useState(() => noted(open));
  if (opened.open !== open) setOpened(noted(open));
  const { order, returnTo } = opened;
  const escape = useRef(onEscape);
  useEffect(() => {
    escape.current = onEscape;
  });

  useLayoutEffect(() => {
    if (!open) return;
    const close = openLayer({ order, element: dialog, escape });
    const element = dialog.current;
    if (element && !element.contains(document.activeElement)) {
      const wanted = element.querySelector<HTMLElement>('[data-autofocus]');
      (wanted ?? element).focus({ preventScroll: true });
    }
    return () => {
      close();
      // The focus goes back only when it is still the dialog's: a press elsewhere that
      // closed it keeps what it focused.
      const now = document.activeElement;
      const ours = !now || now === document.body || (element?.contains(now) ?? false);
      if (ours && canTakeFocus(returnTo)) returnTo.focus({ preventScroll: true });
    };
  }, [dialog, open, order, returnTo]);
}
