// The palette's chat search: the assistant's conversations grouped by age, opened here or
// in a new tab, renamed and deleted in place, with more pages loaded as the list nears its
// end (and, while searching, until every conversation is in).
import { Fragment, useEffect, useMemo, useRef, useState } from 'react';
import { useNavigate } from 'react-router';
import { useAskTolvekContext } from '../../lib/chat/ask-tolvek-context';
import type { AskSession } from '../../lib/chat/types';
import { isDesktop } from '../../platform/host';
import { sessionSortTime } from '../../features/ask-tolvek/model/sessions';
import { chatTabAddress, formatChatTime, groupChats } from './chat-groups';
import { ChatRow } from './ChatRow';
import { PaletteEmpty, PaletteHeading } from './PaletteEmpty';
import { listKeyHandler, PaletteField } from './PaletteField';
import type { SearchViewProps } from './palette-views';
import { useHighlight } from './useHighlight';

export const LOAD_MORE_EDGE_PX = 120;
export const SEARCH_PAGE_DELAY_MS = 250;

export function ChatsView({ input, closing, onInput, onBack, onDone }: SearchViewProps) {
  const navigate = useNavigate();
  const chat = useAskTolvekContext();
  const {
    sessions,
    sessionsLoading,
    sessionsHasMore,
    loadingMoreSessions,
    loadMoreSessions,
    initializeIfNeeded,
  } = chat;
  const [renamingId, setRenamingId] = useState<string | null>(null);
  const [now] = useState(() => new Date());

  useEffect(() => initializeIfNeeded(), [initializeIfNeeded]);

  const groups = useMemo(() => groupChats(sessions, input, now), [sessions, input, now]);
  const ordered = useMemo(() => groups.flatMap((group) => group.sessions), [groups]);
  const [highlight, setHighlight] = useHighlight(
    ordered.map((session) => session.id).join(),
    ordered.length,
  );
  const rows = useRef(new Map<string, HTMLDivElement>());
  useEffect(() => {
    const id = ordered[highlight]?.id;
    if (id) rows.current.get(id)?.scrollIntoView?.({ block: 'nearest' });
  }, [highlight, ordered]);

  // A search must see every conversation, so the pages keep coming while one is typed.
  const searching = input.trim() !== '';
  useEffect(() => {
    if (!searching || !sessionsHasMore || loadingMoreSessions) return;
    const timer = setTimeout(loadMoreSessions, SEARCH_PAGE_DELAY_MS);
    return () => clearTimeout(timer);
  }, [searching, sessionsHasMore, loadingMoreSessions, loadMoreSessions]);

  const onScroll = (element: HTMLDivElement) => {
    const left = element.scrollHeight - element.scrollTop - element.clientHeight;
    if (left <= LOAD_MORE_EDGE_PX && sessionsHasMore && !loadingMoreSessions) loadMoreSessions();
  };

  const open = (session: AskSession) => {
    chat.setActiveSessionId(session.id);
    void navigate(`/app/ask/c/${encodeURIComponent(session.id)}`);
    onDone();
  };

  // The desktop has one main window and refuses new ones: there the chat opens in it.
  const openInNewTab = (session: AskSession) => {
    if (isDesktop()) {
      open(session);
      return;
    }
    window.open(chatTabAddress(session.id, window.location.href), '_blank', 'noopener');
  };

  const rename = async (session: AskSession, title: string) => {
    const saved = await chat.handleRenameSession(session.id, title);
    if (saved) setRenamingId(null);
    return saved;
  };

  let body;
  if (ordered.length === 0) {
    body = <PaletteEmpty text={sessionsLoading ? 'Loading chats...' : 'No chats found'} />;
  } else {
    let position = 0;
    body = groups.map((group) => (
      <Fragment key={group.label}>
        <PaletteHeading text={group.label} />
        {group.sessions.map((session) => {
          const index = position++;
          return (
            <ChatRow
              key={session.id}
              ref={(element) => {
                if (element) rows.current.set(session.id, element);
                else rows.current.delete(session.id);
              }}
              session={session}
              time={formatChatTime(sessionSortTime(session), now)}
              current={session.id === chat.activeSessionId}
              highlighted={index === highlight}
              renaming={session.id === renamingId}
              onHover={() => setHighlight(index)}
              onOpen={() => open(session)}
              onOpenInNewTab={() => openInNewTab(session)}
              onStartRename={() => setRenamingId(session.id)}
              onRename={(title) => rename(session, title)}
              onCancelRename={() => setRenamingId(null)}
              onDelete={() => void chat.handleDeleteSession(session.id)}
            />
          );
        })}
      </Fragment>
    ));
  }

  return (
    <>
      <PaletteField
        value={input}
        placeholder="Search chats"
        closing={closing}
        onChange={onInput}
        onBack={onBack}
        onKeyDown={listKeyHandler({
          input,
          count: ordered.length,
          highlight,
          setHighlight,
          onEnter: (index) => {
            const session = ordered[index];
            if (session) open(session);
          },
          onEscape: onBack,
          onEmptyDelete: onBack,
        })}
      />
      <div
        role="listbox"
        aria-label="Chats"
        onScroll={(event) => onScroll(event.currentTarget)}
        className="max-h-[420px] overflow-y-auto py-2"
      >
        {body}
        {loadingMoreSessions && (
          <div className="flex justify-center py-3" aria-label="Loading more chats">
            <span className="h-4 w-4 animate-spin rounded-full border-2 border-[#E5E5E5] border-t-[#111111]" />
          </div>
        )}
      </div>
    </>
  );
}
