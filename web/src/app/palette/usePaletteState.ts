// Whether the palette is shown, its closing animation, the view on screen and the text of
// each view's field. Everything goes back to the root view once the palette has closed;
// the views' own state (highlight, rename) goes with them, as they are not on screen.
import { useCallback, useEffect, useRef, useState } from 'react';
import type { PaletteView } from './palette-views';

export const CLOSE_ANIMATION_MS = 150;

const EMPTY_INPUTS: Record<PaletteView, string> = {
  root: '',
  recordings: '',
  chats: '',
  actions: '',
};

export function usePaletteState() {
  const [open, setOpen] = useState(false);
  const [closing, setClosing] = useState(false);
  const [view, setView] = useState<PaletteView>('root');
  const [inputs, setInputs] = useState(EMPTY_INPUTS);
  const closeTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  // Key handlers on the window read these, never a stale render.
  const latest = useRef({ open, closing });
  useEffect(() => {
    latest.current = { open, closing };
  });
  useEffect(() => () => clearTimeout(closeTimer.current), []);

  const show = useCallback((next: PaletteView) => {
    clearTimeout(closeTimer.current);
    latest.current = { open: true, closing: false };
    setClosing(false);
    setView(next);
    setOpen(true);
  }, []);

  const close = useCallback(() => {
    if (!latest.current.open || latest.current.closing) return;
    latest.current = { open: true, closing: true };
    setClosing(true);
    closeTimer.current = setTimeout(() => {
      latest.current = { open: false, closing: false };
      setOpen(false);
      setClosing(false);
      setView('root');
      setInputs(EMPTY_INPUTS);
    }, CLOSE_ANIMATION_MS);
  }, []);

  /** The keyboard shortcut: closes an open palette, opens a closed one in `view`. */
  const toggle = useCallback(
    (next: PaletteView) => {
      const { open: isOpen, closing: isClosing } = latest.current;
      if (isClosing) return;
      if (isOpen) close();
      else show(next);
    },
    [close, show],
  );

  const setInput = useCallback((target: PaletteView, text: string) => {
    setInputs((current) => ({ ...current, [target]: text }));
  }, []);

  return { open, closing, view, inputs, show, close, toggle, setView, setInput };
}

export type PaletteState = ReturnType<typeof usePaletteState>;
