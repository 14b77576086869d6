// A row's menu, drawn over everything at a fixed place beside its button; it follows the
// button through scrolling and resizing and closes on a press elsewhere or Escape.
import { useLayoutEffect, useRef, useState, type ReactNode, type RefObject } from 'react';
import { createPortal } from 'react-dom';
import { useDismiss } from '../useDismiss';
import { MENU_HEIGHT_GUESS, MENU_WIDTH, menuPosition } from './menu-position';

export function FloatingRowMenu({
  anchor,
  onClose,
  children,
  label,
}: {
  anchor: RefObject<HTMLElement | null>;
  onClose: () => void;
  children: ReactNode;
  label: string;
}) {
  const menu = useRef<HTMLDivElement>(null);
  const [place, setPlace] = useState<{ top: number; left: number } | null>(null);
  // The menu is drawn off-screen first, so its real height is known when it is placed.
  useLayoutEffect(() => {
    const reposition = () => {
      const button = anchor.current?.getBoundingClientRect();
      if (!button) return;
      const height = menu.current?.offsetHeight || MENU_HEIGHT_GUESS;
      const next = menuPosition(
        button,
        { width: window.innerWidth, height: window.innerHeight },
        height,
      );
      setPlace((current) =>
        current && current.top === next.top && current.left === next.left ? current : next,
      );
    };
    reposition();
    window.addEventListener('resize', reposition);
    window.addEventListener('scroll', reposition, true);
    return () => {
      window.removeEventListener('resize', reposition);
      window.removeEventListener('scroll', reposition, true);
    };
  }, [anchor]);
  useDismiss(menu, onClose);
  return createPortal(
    <div
      ref={menu}
      role="menu"
      aria-label={label}
      style={{
        position: 'fixed',
        width: MENU_WIDTH,
        top: place?.top ?? -9999,
        left: place?.left ?? -9999,
      }}
      className="z-[80] rounded-xl bg-white py-1 shadow-[0_8px_30px_rgba(0,0,0,0.18)]"
    >
      {children}
    </div>,
    document.body,
  );
}

export function MenuEntry({
  onSelect,
  danger = false,
  children,
}: {
  onSelect: () => void;
  danger?: boolean;
  children: ReactNode;
}) {
  return (
    <button
      type="button"
      role="menuitem"
      onClick={onSelect}
      className={`block w-full px-3 py-2 text-left text-[14px] hover:bg-[#F2F2F7] ${
        danger ? 'text-[#EB4442]' : 'text-[#111111]'
      }`}
    >
      {children}
    </button>
  );
}
