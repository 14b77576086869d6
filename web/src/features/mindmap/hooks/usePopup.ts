import { useRef, useState } from 'react';
import { useDismiss } from '../../../components/useDismiss';

/** Open state of a popup that closes on a press outside `area` or on Escape. */
export function usePopup() {
  const [open, setOpen] = useState(false);
  const area = useRef<HTMLDivElement>(null);
  useDismiss(area, () => setOpen(false), open);
  return { open, area, toggle: () => setOpen((value) => !value), close: () => setOpen(false) };
}
