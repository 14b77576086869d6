// One conversation in the list: opens it, and offers rename and delete in its menu.
import { MoreHorizontal } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import type { AskSession } from '../../../lib/chat/types';

export function SessionItem({
  session,
  active,
  deleting,
  onOpen,
  onRename,
  onDelete,
}: {
  session: AskSession;
  active: boolean;
  deleting: boolean;
  onOpen: () => void;
  onRename: (title: string) => Promise<boolean>;
  onDelete: () => void;
}) {
  const title = session.title || 'New Chat';
  const [menuOpen, setMenuOpen] = useState(false);
  const [editing, setEditing] = useState(false);
  const [draft, setDraft] = useState(title);
  const menu = useRef<HTMLDivElement>(null);
  const field = useRef<HTMLInputElement>(null);
  const label = useRef<HTMLSpanElement>(null);
  const [cut, setCut] = useState(false);

  useEffect(() => {
    if (!menuOpen) return;
    const onPointer = (event: PointerEvent) => {
      if (!menu.current?.contains(event.target as Node)) setMenuOpen(false);
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Escape') setMenuOpen(false);
    };
    document.addEventListener('pointerdown', onPointer);
    document.addEventListener('keydown', onKey);
    return () => {
      document.removeEventListener('pointerdown', onPointer);
      document.removeEventListener('keydown', onKey);
    };
  }, [menuOpen]);

  useEffect(() => {
    if (editing) field.current?.select();
  }, [editing]);

  const save = async () => {
    const next = draft.trim();
    if (next === '' || next === title) {
      setEditing(false);
      return;
    }
    if (await onRename(next)) setEditing(false);
    else field.current?.focus();
  };

  if (editing) {
    return (
      <input
        ref={field}
        value={draft}
        aria-label="Chat name"
        onChange={(event) => setDraft(event.target.value)}
        onBlur={() => void save()}
        onKeyDown={(event) => {
          if (event.key === 'Enter') void save();
          if (event.key === 'Escape') {
            setDraft(title);
            setEditing(false);
          }
        }}
        className="w-full rounded-md border border-neutral-300 bg-white px-2 py-1.5 text-sm outline-none"
      />
    );
  }

  return (
    <div
      role="button"
      tabIndex={0}
      aria-label={`Open conversation ${title}`}
      aria-current={active || undefined}
      onClick={onOpen}
      onKeyDown={(event) => {
        if (event.key === 'Enter' || event.key === ' ') {
          event.preventDefault();
          onOpen();
        }
      }}
      onMouseEnter={() =>
        setCut((label.current?.scrollWidth ?? 0) > (label.current?.clientWidth ?? 0))
      }
      className={`group relative flex cursor-pointer items-center rounded-md px-2 py-1.5 text-sm ${
        active
          ? 'bg-neutral-200/70 font-medium text-neutral-900'
          : 'text-neutral-700 hover:bg-neutral-100'
      }`}
    >
      <span ref={label} className="min-w-0 flex-1 truncate" title={cut ? title : undefined}>
        {title}
      </span>
      <div ref={menu} className="relative">
        <button
          type="button"
          aria-label={`More options for ${title}`}
          aria-haspopup="menu"
          aria-expanded={menuOpen}
          onClick={(event) => {
            event.stopPropagation();
            setMenuOpen(!menuOpen);
          }}
          className={`ml-1 rounded p-0.5 text-neutral-500 hover:bg-neutral-200 ${
            menuOpen || deleting
              ? 'opacity-100'
              : 'opacity-0 group-hover:opacity-100 focus:opacity-100'
          } ${deleting ? 'animate-pulse' : ''}`}
        >
          <MoreHorizontal className="h-4 w-4" />
        </button>
        {menuOpen && (
          <div
            role="menu"
            aria-label="Conversation options"
            className="absolute right-0 top-7 z-20 w-32 rounded-lg border border-neutral-200 bg-white py-1 shadow-lg"
            onClick={(event) => event.stopPropagation()}
          >
            <button
              type="button"
              role="menuitem"
              className="block w-full px-3 py-1.5 text-left text-sm hover:bg-neutral-100"
              onClick={() => {
                setMenuOpen(false);
                setDraft(title);
                setEditing(true);
              }}
            >
              Rename
            </button>
            <button
              type="button"
              role="menuitem"
              className="block w-full px-3 py-1.5 text-left text-sm text-red-600 hover:bg-neutral-100"
              onClick={() => {
                setMenuOpen(false);
                onDelete();
              }}
            >
              Delete
            </button>
          </div>
        )}
      </div>
    </div>
  );
}
