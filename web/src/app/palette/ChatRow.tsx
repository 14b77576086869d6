// One conversation in the palette: title and last message, the "Current" badge, its time,
// and on hover the buttons to open it in a new tab, rename it and delete it. Renaming
// turns the title into a field that saves on Enter or when it loses the focus.
import { ExternalLink, Pencil, Trash2 } from 'lucide-react';
import { forwardRef, useEffect, useRef, useState, type ReactNode } from 'react';
import type { AskSession } from '../../lib/chat/types';

function RowButton({
  label,
  tooltip,
  onClick,
  children,
}: {
  label: string;
  tooltip: string;
  onClick: () => void;
  children: ReactNode;
}) {
  return (
    <button
      type="button"
      aria-label={label}
      title={tooltip}
      onClick={(event) => {
        event.stopPropagation();
        onClick();
      }}
      className="rounded-md p-1.5 text-[#666666] hover:bg-[#E8E8E8] hover:text-[#111111]"
    >
      {children}
    </button>
  );
}

function RenameField({
  initial,
  onSave,
  onCancel,
}: {
  initial: string;
  onSave: (title: string) => Promise<boolean>;
  onCancel: () => void;
}) {
  const [draft, setDraft] = useState(initial);
  const [saving, setSaving] = useState(false);
  const field = useRef<HTMLInputElement>(null);
  // Refs, not state: the blur that disabling the field causes must see the save running.
  const running = useRef(false);
  const cancelled = useRef(false);
  useEffect(() => {
    field.current?.focus();
    field.current?.select();
  }, []);
  const save = async () => {
    if (running.current || cancelled.current) return;
    running.current = true;
    setSaving(true);
    const saved = await onSave(draft);
    running.current = false;
    if (!saved) {
      setSaving(false);
      requestAnimationFrame(() => field.current?.focus());
    }
  };
  return (
    <input
      ref={field}
      value={draft}
      aria-label="Chat name"
      disabled={saving}
      onClick={(event) => event.stopPropagation()}
      onChange={(event) => setDraft(event.target.value)}
      onBlur={() => void save()}
      onKeyDown={(event) => {
        event.stopPropagation();
        if (event.key === 'Enter') {
          event.preventDefault();
          void save();
        } else if (event.key === 'Escape') {
          event.preventDefault();
          cancelled.current = true;
          onCancel();
        }
      }}
      className="w-full rounded-md border border-[#D4D4D4] bg-white px-2 py-1 text-[14px] outline-none disabled:opacity-50"
    />
  );
}

export const ChatRow = forwardRef<
  HTMLDivElement,
  {
    session: AskSession;
    time: string;
    current: boolean;
    highlighted: boolean;
    renaming: boolean;
    onHover: () => void;
    onOpen: () => void;
    onOpenInNewTab: () => void;
    onStartRename: () => void;
    onRename: (title: string) => Promise<boolean>;
    onCancelRename: () => void;
    onDelete: () => void;
  }
>(function ChatRow(props, ref) {
  const { session, renaming } = props;
  const title = session.title || 'New Chat';
  return (
    <div
      ref={ref}
      role="option"
      aria-selected={props.highlighted}
      data-session-id={session.id}
      onMouseEnter={props.onHover}
      onClick={() => {
        if (!renaming) props.onOpen();
      }}
      className={`group mx-2 flex cursor-pointer items-center gap-3 rounded-lg px-3 py-2 ${
        props.highlighted ? 'bg-[#F2F2F2]' : ''
      }`}
    >
      <div className="min-w-0 flex-1">
        {renaming ? (
          <RenameField initial={title} onSave={props.onRename} onCancel={props.onCancelRename} />
        ) : (
          <p className="flex items-center gap-2 text-[14px] font-medium text-[#111111]">
            <span className="truncate">{title}</span>
            {props.current && (
              <span className="shrink-0 rounded-full bg-[#EEF2FF] px-2 py-px text-[11px] font-medium text-[#4338CA]">
                Current
              </span>
            )}
          </p>
        )}
        {session.lastMessagePreview && (
          <p className="mt-0.5 truncate text-[12px] text-[#8A8A8A]">{session.lastMessagePreview}</p>
        )}
      </div>
      {!renaming && (
        <>
          <span className="shrink-0 text-[12px] text-[#8A8A8A] group-hover:hidden">
            {props.time}
          </span>
          <span className="hidden shrink-0 items-center gap-0.5 group-hover:flex">
            <RowButton label="Open in new tab" tooltip="New tab" onClick={props.onOpenInNewTab}>
              <ExternalLink aria-hidden className="h-3.5 w-3.5" />
            </RowButton>
            <RowButton label="Rename chat" tooltip="Rename" onClick={props.onStartRename}>
              <Pencil aria-hidden className="h-3.5 w-3.5" />
            </RowButton>
            <RowButton label="Delete chat" tooltip="Delete" onClick={props.onDelete}>
              <Trash2 aria-hidden className="h-3.5 w-3.5" />
            </RowButton>
          </span>
        </>
      )}
    </div>
  );
});
