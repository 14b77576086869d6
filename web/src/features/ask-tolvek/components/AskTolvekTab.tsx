// The Ask tab: the conversation column, the list of past conversations on the right (a
// drawer in narrow windows) and the sources of an answer, placed by the window's width.
import { PanelRightClose, PanelRightOpen, Search, SquarePen, X } from 'lucide-react';
import { useCallback, useEffect, useRef, useState } from 'react';
import { useLocation, useNavigate } from 'react-router';
import { useDialogFocus } from '../../../components/useDialogFocus';
import { useAuth } from '../../../lib/auth/useAuth';
import { useAskTolvekContext } from '../../../lib/chat/ask-tolvek-context';
import { isTemporarySessionId, type AskMessage } from '../../../lib/chat/types';
import { emitInPage, InPageEvents } from '../../../lib/in-page-events';
import { ConnectorTiles } from '../connectors/ConnectorTiles';
import { useLayoutMode } from '../hooks/useLayoutMode';
import { useStoredFlag } from '../hooks/useStoredFlag';
import { useToolDebug } from '../hooks/useToolDebug';
import { useWindowFocus } from '../hooks/useWindowFocus';
import type { SourcesView } from '../model/sources';
import { ChatInput } from './ChatInput';
import { ChatSidebar } from './ChatSidebar';
import { CupertinoSpinner } from './CupertinoSpinner';
import { MessageBubble } from './MessageBubble';
import { MessageList } from './MessageList';
import { SourcesPanel } from './SourcesPanel';
import { TokenLimitBanner } from './TokenLimitBanner';
import { WelcomeState } from './WelcomeState';

export const SIDEBAR_COLLAPSED_KEY = 'tolvek-ask-tolvek-sidebar-collapsed';
const ASK_PATH = '/app/ask';
const SESSION_PATH = '/app/ask/c/';
const COLUMN_WIDTH = 224;
const COLLAPSED_WIDTH = 56;
const SOURCES_WIDTH = 420;

const isApple = () => /Mac|iPhone|iPad|iPod/.test(navigator.userAgent);

function sessionIdOf(pathname: string): string | null {
  if (!pathname.startsWith(SESSION_PATH)) return null;
  const id = decodeURIComponent(pathname.slice(SESSION_PATH.length).replace(/\/$/, ''));
  return id === '' ? null : id;
}

const pathOf = (id: string) => `${SESSION_PATH}${encodeURIComponent(id)}`;

/** `onOpenSearch` opens the library's chat search; without it the search buttons are left out. */
export function AskTolvekTab({ onOpenSearch }: { onOpenSearch?: () => void }) {
  const chat = useAskTolvekContext();
  const { user } = useAuth();
  const navigate = useNavigate();
  const { pathname } = useLocation();
  const { mode, narrow } = useLayoutMode();
  const [collapsedSetting, setCollapsed] = useStoredFlag(SIDEBAR_COLLAPSED_KEY);
  const collapsed = narrow || collapsedSetting;
  const toolDebug = useToolDebug();
  const [drawerOpen, setDrawerOpen] = useState(false);
  const drawer = useRef<HTMLDivElement>(null);
  useDialogFocus(drawer, () => setDrawerOpen(false), narrow && drawerOpen);
  const [sources, setSources] = useState<SourcesView | null>(null);

  const { initializeIfNeeded, refreshSessions, setActiveSessionId } = chat;
  useEffect(() => initializeIfNeeded(), [initializeIfNeeded]);
  useWindowFocus(refreshSessions);

  // The path opens a conversation; every change of the path counts.
  const pathSession = sessionIdOf(pathname);
  useEffect(() => {
    setActiveSessionId(pathSession);
  }, [pathname, pathSession, setActiveSessionId]);

  // The provider may open another conversation itself (an answer linked a new one, or the
  // open one was deleted): the address follows. Only a change of the open conversation
  // counts; a change of address alone is the path's to handle (above).
  const latest = useRef({ pathname, sessions: chat.sessions, navigate });
  useEffect(() => {
    latest.current = { pathname, sessions: chat.sessions, navigate };
  });
  const active = chat.activeSessionId;
  const followed = useRef(active);
  useEffect(() => {
    if (followed.current === active) return;
    followed.current = active;
    const { pathname: shown, sessions, navigate: go } = latest.current;
    const shownId = sessionIdOf(shown);
    if (active !== null && !isTemporarySessionId(active) && active !== shownId) {
      void go(pathOf(active), { replace: true });
    } else if (active === null && shownId !== null && !sessions.some((s) => s.id === shownId)) {
      void go(ASK_PATH, { replace: true });
    }
  }, [active]);

  const hasMessages = chat.messages.length > 0;
  const startNewChat = useCallback(() => {
    chat.handleStartNewSession();
    void navigate(ASK_PATH);
  }, [chat, navigate]);

  // Ctrl/Cmd+Shift+O starts over in place, only when the open conversation has messages.
  const { handleStartNewSession } = chat;
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if ((event.metaKey || event.ctrlKey) && event.shiftKey && event.key.toLowerCase() === 'o') {
        event.preventDefault();
        if (hasMessages) handleStartNewSession();
      }
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [hasMessages, handleStartNewSession]);

  const docked = sources !== null && mode === 'docked';
  const columnWidth = docked ? SOURCES_WIDTH : collapsed ? COLLAPSED_WIDTH : COLUMN_WIDTH;
  useEffect(() => {
    emitInPage(InPageEvents.ASK_TOLVEK_SIDEBAR_WIDTH, columnWidth);
  }, [columnWidth]);
  useEffect(() => () => emitInPage(InPageEvents.ASK_TOLVEK_SIDEBAR_WIDTH, 0), []);

  // Sources belong to the conversation they came from.
  const [sourcesSession, setSourcesSession] = useState(active);
  if (sourcesSession !== active) {
    setSourcesSession(active);
    setSources(null);
  }

  const openSession = (id: string) => {
    setDrawerOpen(false);
    setActiveSessionId(id);
    void navigate(pathOf(id));
  };
  const openRecording = (id: string) => void navigate(`/app/recordings/${encodeURIComponent(id)}`);
  const toggleSources = useCallback(
    (view: SourcesView) => setSources((shown) => (shown?.id === view.id ? null : view)),
    [],
  );
  const openUserProfile = useCallback(
    () => void navigate('/app/settings/summary?open=user-profile'),
    [navigate],
  );
  const { handleMessageFeedback, retryAnswer } = chat;
  const onFeedback = useCallback(
    (id: string, feedback: AskMessage['feedback']) =>
      void handleMessageFeedback(id, feedback ?? null),
    [handleMessageFeedback],
  );
  const renderMessage = useCallback(
    (message: AskMessage, key: string) => (
      <MessageBubble
        message={message}
        listKey={key}
        toolDebug={toolDebug}
        sourcesShownFor={sources?.id ?? null}
        onToggleSources={toggleSources}
        onFeedback={onFeedback}
        onOpenUserProfile={openUserProfile}
        onRetry={retryAnswer}
      />
    ),
    [toolDebug, sources, toggleSources, onFeedback, openUserProfile, retryAnswer],
  );

  const newChatDisabled = chat.creatingSession || !hasMessages;
  const shortcut = isApple() ? '⇧⌘O' : 'Ctrl+Shift+O';
  const input = (footer: boolean) => (
    <ChatInput
      value={chat.inputValue}
      onChange={chat.setInputValue}
      onSend={(text) => void chat.handleSendMessage(text)}
      onStop={chat.abortStreaming}
      isStreaming={chat.isStreaming}
      disabled={chat.tokenLimitError !== null}
      showFooter={footer}
    />
  );

  const showWelcome = active === null || (!hasMessages && !chat.messagesLoading);
  const sourcesPanel = sources && (
    <SourcesPanel view={sources} onClose={() => setSources(null)} onOpenRecording={openRecording} />
  );

  return (
    <div
      className="relative flex h-full min-h-0"
      data-layout={mode}
      data-narrow={narrow || undefined}
    >
      <div className="flex min-w-0 flex-1 flex-col" style={{ marginRight: columnWidth }}>
        {chat.tokenLimitError && (
          <div className="px-4 pt-3">
            <TokenLimitBanner onNewChat={startNewChat} />
          </div>
        )}
        {showWelcome ? (
          <div className="flex min-h-0 flex-1 items-center justify-center overflow-y-auto px-4">
            <div className="w-full max-w-[640px] space-y-6 py-10">
              <WelcomeState displayName={user?.displayName} />
              {input(false)}
              <ConnectorTiles onCreateApiKey={() => void navigate('/app/settings/api-keys')} />
            </div>
          </div>
        ) : chat.messagesLoading && !hasMessages ? (
          <div className="flex flex-1 items-center justify-center">
            <CupertinoSpinner />
          </div>
        ) : (
          <>
            <MessageList
              messages={chat.messages}
              sessionId={active}
              renderMessage={renderMessage}
            />
            <div className="mx-auto w-full max-w-[720px] px-4 pb-4">{input(true)}</div>
          </>
        )}
      </div>

      <aside
        className="absolute bottom-0 right-0 top-0 flex flex-col border-l border-neutral-200 bg-neutral-50 transition-[width] duration-200"
        style={{ width: columnWidth }}
        data-testid="ask-tolvek-column"
      >
        {docked ? (
          sourcesPanel
        ) : (
          <>
            <div className={`flex items-center gap-1 p-2 ${collapsed ? 'flex-col' : ''}`}>
              <button
                type="button"
                aria-label={collapsed ? 'Expand chat history' : 'Collapse chat history'}
                onClick={() => (narrow ? setDrawerOpen(true) : setCollapsed(!collapsedSetting))}
                className="rounded-md p-1.5 text-neutral-600 hover:bg-neutral-200"
              >
                {collapsed ? (
                  <PanelRightOpen className="h-4 w-4" />
                ) : (
                  <PanelRightClose className="h-4 w-4" />
                )}
              </button>
              {!collapsed && onOpenSearch && (
                <button
                  type="button"
                  onClick={onOpenSearch}
                  className="flex flex-1 items-center gap-1.5 rounded-md px-2 py-1.5 text-sm text-neutral-600 hover:bg-neutral-200"
                >
                  <Search className="h-4 w-4" /> Search chats
                </button>
              )}
            </div>
            <div className="px-2 pb-2">
              <button
                type="button"
                aria-label="New chat"
                disabled={newChatDisabled}
                onClick={startNewChat}
                className="flex w-full items-center gap-2 rounded-md px-2 py-1.5 text-sm text-neutral-700 hover:bg-neutral-200 disabled:cursor-not-allowed disabled:opacity-50"
              >
                <SquarePen className="h-4 w-4 shrink-0" />
                {!collapsed && (
                  <>
                    <span className="flex-1 text-left">New chat</span>
                    <kbd className="text-[11px] text-neutral-400">{shortcut}</kbd>
                  </>
                )}
              </button>
            </div>
            {!collapsed && <ChatSidebar onOpen={openSession} />}
          </>
        )}
      </aside>

      {sources && mode !== 'docked' && (
        <div
          className={`absolute bottom-0 right-0 top-0 z-30 border-l border-neutral-200 shadow-xl ${
            mode === 'overlay' ? 'w-[420px] max-w-[90vw]' : 'left-0'
          }`}
          data-testid="sources-overlay"
        >
          {sourcesPanel}
        </div>
      )}

      {narrow && drawerOpen && (
        <div className="fixed inset-0 z-40">
          <div className="absolute inset-0 bg-black/30" onClick={() => setDrawerOpen(false)} />
          <div
            ref={drawer}
            role="dialog"
            aria-modal="true"
            aria-label="Chats"
            tabIndex={-1}
            className="outline-none absolute bottom-0 right-0 top-0 flex w-[320px] max-w-[90vw] flex-col bg-neutral-50 shadow-xl"
          >
            <div className="flex items-center justify-between p-3">
              <h2 className="text-sm font-semibold">Chats</h2>
              <button
                type="button"
                aria-label="Close chat list"
                onClick={() => setDrawerOpen(false)}
                className="rounded p-1 hover:bg-neutral-200"
              >
                <X className="h-4 w-4" />
              </button>
            </div>
            <div className="space-y-1 px-2 pb-2">
              {onOpenSearch && (
                <button
                  type="button"
                  onClick={() => {
                    setDrawerOpen(false);
                    onOpenSearch();
                  }}
                  className="flex w-full items-center gap-1.5 rounded-md px-2 py-1.5 text-sm text-neutral-600 hover:bg-neutral-200"
                >
                  <Search className="h-4 w-4" /> Search chats
                </button>
              )}
              <button
                type="button"
                disabled={newChatDisabled}
                onClick={() => {
                  setDrawerOpen(false);
                  startNewChat();
                }}
                className="flex w-full items-center gap-2 rounded-md px-2 py-1.5 text-sm hover:bg-neutral-200 disabled:opacity-50"
              >
                <SquarePen className="h-4 w-4" /> New chat
              </button>
            </div>
            <ChatSidebar onOpen={openSession} />
          </div>
        </div>
      )}
    </div>
  );
}
