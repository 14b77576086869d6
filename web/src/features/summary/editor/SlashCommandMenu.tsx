// The "/" menu: the matching block types, one highlighted. Arrow keys move the highlight
// (wrapping round), Enter runs it; the mouse highlights only once it has moved again.
import { useImperativeHandle, useRef, useState, type Ref } from 'react';
import type { SlashCommand } from './slash-commands';

export interface SlashCommandMenuHandle {
  onKeyDown: (event: KeyboardEvent) => boolean;
}

export interface SlashCommandMenuProps {
  items: SlashCommand[];
  command: (item: SlashCommand) => void;
  ref?: Ref<SlashCommandMenuHandle>;
}

const SCROLL_MARGIN_PX = 4;

function scrollIntoView(list: HTMLElement | null, index: number): void {
  const item = list?.children[index] as HTMLElement | undefined;
  if (!list || !item) return;
  const top = item.offsetTop - SCROLL_MARGIN_PX;
  const bottom = item.offsetTop + item.offsetHeight + SCROLL_MARGIN_PX;
  if (top < list.scrollTop) list.scrollTop = top;
  else if (bottom > list.scrollTop + list.clientHeight) list.scrollTop = bottom - list.clientHeight;
}

export function SlashCommandMenu({ items, command, ref }: SlashCommandMenuProps) {
  const [highlight, setHighlight] = useState({ items, index: 0 });
  const index = highlight.items === items ? highlight.index : 0;
  if (highlight.items !== items) setHighlight({ items, index: 0 });
  const keyboardNavigation = useRef(false);
  const list = useRef<HTMLDivElement>(null);

  const move = (step: number) => {
    if (items.length === 0) return;
    const next = (index + step + items.length) % items.length;
    keyboardNavigation.current = true;
    setHighlight({ items, index: next });
    scrollIntoView(list.current, next);
  };

  useImperativeHandle(ref, () => ({
    onKeyDown: (event) => {
      if (event.key === 'ArrowUp') {
        move(-1);
        return true;
      }
      if (event.key === 'ArrowDown') {
        move(1);
        return true;
      }
      if (event.key === 'Enter') {
        const item = items[index];
        if (item) command(item);
        return true;
      }
      return false;
    },
  }));

  if (items.length === 0)
    return (
      <div className="slash-command-menu w-[280px] rounded-xl border border-[#E5E5E5] bg-white p-3 text-[13px] text-[#888888] shadow-lg">
        No commands found
      </div>
    );

  return (
    <div
      ref={list}
      role="listbox"
      aria-label="Commands"
      className="slash-command-menu flex max-h-[320px] w-[280px] flex-col overflow-y-auto rounded-xl border border-[#E5E5E5] bg-white p-1 shadow-lg"
      onMouseMove={() => {
        keyboardNavigation.current = false;
      }}
    >
      {items.map((item, position) => (
        <button
          key={item.title}
          type="button"
          role="option"
          aria-selected={position === index}
          className={`flex items-center gap-3 rounded-lg px-2 py-1.5 text-left ${
            position === index ? 'bg-[#F2F2F2]' : ''
          }`}
          onMouseEnter={() => {
            if (!keyboardNavigation.current) setHighlight({ items, index: position });
          }}
          onMouseDown={(event) => event.preventDefault()}
          onClick={() => command(item)}
        >
          <span
            aria-hidden
            className="flex h-8 w-8 shrink-0 items-center justify-center rounded-md border border-[#E5E5E5] text-[12px] font-semibold text-[#333333]"
          >
            {item.icon}
          </span>
          <span className="flex min-w-0 flex-col">
            <span className="text-[14px] font-medium text-[#111111]">{item.title}</span>
            <span className="truncate text-[12px] text-[#888888]">{item.description}</span>
          </span>
        </button>
      ))}
    </div>
  );
}
