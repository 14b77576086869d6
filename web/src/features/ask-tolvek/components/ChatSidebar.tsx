// The list of past conversations, newest first, with paging as it scrolls.
import { ChevronDown, ChevronRight } from 'lucide-react';
import { useState } from 'react';
import { useAskTolvekContext } from '../../../lib/chat/ask-tolvek-context';
import { sortSessions } from '../model/sessions';
import { CupertinoSpinner } from './CupertinoSpinner';
import { SessionItem } from './SessionItem';

const LOAD_MORE_WITHIN = 100;

export function ChatSidebar({ onOpen }: { onOpen: (id: string) => void }) {
  const chat = useAskTolvekContext();
  const [folded, setFolded] = useState(false);
  const sessions = sortSessions(chat.sessions);

  return (
    <nav aria-label="Conversations" className="flex min-h-0 flex-1 flex-col">
      <button
        type="button"
        onClick={() => setFolded(!folded)}
        className="flex items-center gap-1 px-2 py-1 text-xs font-medium uppercase tracking-wide text-neutral-500"
      >
        {folded ? <ChevronRight className="h-3 w-3" /> : <ChevronDown className="h-3 w-3" />}
        Chats
      </button>
      {!folded && (
        <div
          className="min-h-0 flex-1 space-y-0.5 overflow-y-auto px-1 pb-4"
          onScroll={(event) => {
            const element = event.currentTarget;
            const nearEnd =
              element.scrollHeight - element.scrollTop - element.clientHeight < LOAD_MORE_WITHIN;
            if (nearEnd && chat.sessionsHasMore && !chat.loadingMoreSessions)
              chat.loadMoreSessions();
          }}
        >
          {chat.sessionsError && (
            <div className="flex items-center justify-between gap-2 rounded-md bg-red-50 px-2 py-1.5 text-xs text-red-700">
              <span>{chat.sessionsError}</span>
              <button
                type="button"
                onClick={chat.retryLoadSessions}
                className="font-medium underline"
              >
                Retry
              </button>
            </div>
          )}
          {chat.sessionsLoading && sessions.length === 0 ? (
            [0, 1, 2].map((row) => (
              <div
                key={row}
                aria-hidden
                className="mx-2 my-2 h-4 animate-pulse rounded bg-neutral-200"
              />
            ))
          ) : sessions.length === 0 ? (
            <p className="px-2 py-2 text-sm text-neutral-400">No chats yet</p>
          ) : (
            sessions.map((session) => (
              <SessionItem
                key={session.id}
                session={session}
                active={session.id === chat.activeSessionId}
                deleting={session.id === chat.deletingSessionId}
                onOpen={() => onOpen(session.id)}
                onRename={(title) => chat.handleRenameSession(session.id, title)}
                onDelete={() => void chat.handleDeleteSession(session.id)}
              />
            ))
          )}
          {chat.loadingMoreSessions && (
            <div className="flex justify-center py-2">
              <CupertinoSpinner size={16} />
            </div>
          )}
        </div>
      )}
    </nav>
  );
}
