// The right-click menu of a task ("Action item options"): at the pointer, moved to stay
// 12 px inside the window, closed by a click outside or Escape.
import { useLayoutEffect, useRef, useState, type ReactNode } from 'react';
import { useDismiss } from '../../../components/useDismiss';
import {
  INTEGRATION_PROVIDERS,
  PROVIDER_NAMES,
  type IntegrationProvider,
} from '../../../lib/integrations/providers';
import type { TaskCard } from '../../../lib/action-items/types';

const MARGIN = 12;

export interface TaskMenuActions {
  onReview: (card: TaskCard) => void;
  onExport: (card: TaskCard, provider: IntegrationProvider) => void;
  onMarkDone: (card: TaskCard) => void;
  onCopy: (card: TaskCard) => void;
  onDelete: (card: TaskCard) => void;
}

interface TaskContextMenuProps extends TaskMenuActions {
  card: TaskCard;
  x: number;
  y: number;
  /** Services the task can be sent to; empty until their statuses have loaded. */
  connected: IntegrationProvider[];
  exporting: boolean;
  onClose: () => void;
}

function Item({
  children,
  onSelect,
  disabled,
  danger,
}: {
  children: ReactNode;
  onSelect: () => void;
  disabled?: boolean;
  danger?: boolean;
}) {
  return (
    <button
      type="button"
      role="menuitem"
      disabled={disabled}
      onClick={onSelect}
      className={`flex h-8 w-full items-center rounded-lg px-2.5 text-left text-[13px] transition-colors enabled:hover:bg-[#F2F2F2] disabled:opacity-50 ${
        danger ? 'text-[#D92D20]' : 'text-[#111111]'
      }`}
    >
      {children}
    </button>
  );
}

export function TaskContextMenu(props: TaskContextMenuProps) {
  const { card, x, y, connected, exporting, onClose } = props;
  const menu = useRef<HTMLDivElement>(null);
  const [position, setPosition] = useState({ left: x, top: y });
  useDismiss(menu, onClose);

  useLayoutEffect(() => {
    const element = menu.current;
    if (!element) return;
    const { width, height } = element.getBoundingClientRect();
    setPosition({
      left: Math.max(MARGIN, Math.min(x, window.innerWidth - width - MARGIN)),
      top: Math.max(MARGIN, Math.min(y, window.innerHeight - height - MARGIN)),
    });
  }, [x, y]);

  const choose = (action: () => void) => () => {
    onClose();
    action();
  };

  return (
    <div
      ref={menu}
      role="menu"
      aria-label="Action item options"
      style={{ left: position.left, top: position.top }}
      className="fixed z-50 w-52 rounded-xl border border-[#E5E5E5] bg-white p-1 shadow-lg"
    >
      <Item onSelect={choose(() => props.onReview(card))}>Review</Item>
      {INTEGRATION_PROVIDERS.filter((provider) => connected.includes(provider)).map((provider) => (
        <Item
          key={provider}
          disabled={exporting}
          onSelect={choose(() => props.onExport(card, provider))}
        >
          Export to {PROVIDER_NAMES[provider]}
        </Item>
      ))}
      <Item onSelect={choose(() => props.onMarkDone(card))}>Mark as done</Item>
      <Item onSelect={choose(() => props.onCopy(card))}>Copy</Item>
      <Item danger onSelect={choose(() => props.onDelete(card))}>
        Delete
      </Item>
    </div>
  );
}
