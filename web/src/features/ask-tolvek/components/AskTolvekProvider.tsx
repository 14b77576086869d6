// The assistant chat's state for the whole window: the conversations (cache first, then
// the service), the open conversation and the answer being written. It sits around every
// route so an answer keeps streaming while the user is elsewhere.
//
// Nothing of one user may reach the next: sign-out bumps `generation` first, and every
// write that an older generation started (state or cache) is dropped.
import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { analytics } from '../../../lib/analytics/analytics';
import { AnalyticsEvents } from '../../../lib/analytics/events';
import { isAbortError } from '../../../lib/event-stream/read-event-stream';
import {
  AskTolvekContext,
  type AskTolvekContextValue,
  type DateFilter,
} from '../../../lib/chat/ask-tolvek-context';
import {
  isTemporarySessionId,
  hasServiceId,
  TOKEN_LIMIT_EXCEEDED,
  type AskMessage,
  type AskSession,
  type ChatStreamError,
  type MessageFeedback,
} from '../../../lib/chat/types';
import { InPageEvents, onInPage } from '../../../lib/in-page-events';
import { toastError } from '../../../lib/toast';
import { deleteSession } from '../api/delete-session';
import { listSessions, SESSIONS_PAGE_SIZE, type SessionPage } from '../api/list-sessions';
import { sendMessageFeedback } from '../api/message-feedback';
import { renameSession } from '../api/rename-session';
import { sessionMessages } from '../api/session-messages';
import { streamMessage } from '../api/stream-message';
import * as cache from '../cache/chat-cache';
import { filtersFor } from '../model/date-filter';
import { LocalChanges, pageWithLocalChanges } from '../model/local-changes';
import { withRetry } from '../model/retry';
import {
  appendNew,
  mergeInvocation,
  preview,
  sessionOfMessages,
  sortSessions,
  successorOf,
  toFront,
  updateMessage,
  updateSession,
} from '../model/sessions';

export const LOAD_SESSIONS_ERROR = 'Unable to load conversations. Tap to retry.';
const STREAM_FAILURE = 'Something went wrong while talking to Tolvek';

const nowIso = () => new Date().toISOString();

function logged(label: string) {
  return (cause: unknown) => console.error(label, cause);
}

export function AskTolvekProvider({ children }: { children: ReactNode }) {
  const [sessions, setSessionsState] = useState<AskSession[]>([]);
  const [sessionsLoading, setSessionsLoading] = useState(false);
  const [sessionsError, setSessionsError] = useState<string | null>(null);
  const [deletingSessionId, setDeletingSessionId] = useState<string | null>(null);
  const [sessionsHasMore, setSessionsHasMore] = useState(false);
  const [loadingMoreSessions, setLoadingMoreSessions] = useState(false);
  const [activeSessionId, setActiveState] = useState<string | null>(null);
  const [messages, setMessagesState] = useState<AskMessage[]>([]);
  const [messagesLoading, setMessagesLoading] = useState(false);
  const [isStreaming, setIsStreaming] = useState(false);
  const [tokenLimitError, setTokenLimitError] = useState<ChatStreamError | null>(null);
  const [inputValue, setInputValue] = useState('');
  const [dateFilter, setDateFilterState] = useState<DateFilter>('all_time');

  // Mirrors of the state for callbacks that outlive a render.
  const sessionsRef = useRef<AskSession[]>([]);
  const messagesRef = useRef<AskMessage[]>([]);
  const activeRef = useRef<string | null>(null);
  const dateFilterRef = useRef<DateFilter>('all_time');
  const generation = useRef(0);
  const started = useRef(false);
  const firstLoadRunning = useRef(false);
  const loadMoreRunning = useRef(false);
  const deleting = useRef(false);
  const nextOffset = useRef(0);
  const hasMoreRef = useRef(false);
  const controller = useRef<AbortController | null>(null);
  const streamingSessionId = useRef<string | null>(null);
  const streamingRef = useRef(false);
  const answerText = useRef('');
  const linkedIds = useRef(new Set<string>());
  const changes = useRef(new LocalChanges());

  const setSessions = useCallback((next: AskSession[]) => {
    const sorted = sortSessions(next);
    sessionsRef.current = sorted;
    setSessionsState(sorted);
  }, []);
  const setMessages = useCallback((next: AskMessage[]) => {
    messagesRef.current = next;
    setMessagesState(next);
  }, []);
  const setActive = useCallback((id: string | null) => {
    activeRef.current = id;
    setActiveState(id);
  }, []);
  const setStreaming = useCallback((value: boolean) => {
    streamingRef.current = value;
    setIsStreaming(value);
  }, []);

  /** Runs `write` only while the generation that asked for it is still the current one. */
  const current = useCallback((gen: number) => gen === generation.current, []);
  const cacheWrite = useCallback(
    (gen: number, write: () => Promise<void>, label: string) => {
      if (!current(gen)) return Promise.resolve();
      return write().catch(logged(label));
    },
    [current],
  );

  const abortRunning = useCallback(() => {
    controller.current?.abort();
    controller.current = null;
  }, []);

  /** The active conversation stays open when the new list cannot be the whole truth about it. */
  const keepActive = useCallback(
    (page: SessionPage, shown: AskSession[]) => {
      const id = activeRef.current;
      if (id === null) return;
      const keep =
        shown.some((s) => s.id === id) ||
        isTemporarySessionId(id) ||
        linkedIds.current.has(id) ||
        streamingSessionId.current === id ||
        page.hasMore;
      if (keep) return;
      setActive(null);
      setMessages([]);
      setMessagesLoading(false);
    },
    [setActive, setMessages],
  );

  /**
   * The first page written over the cache, read back and shown. `mark` is when its request
   * went out: what changed here since then stays as it is here, in the list and the cache.
   */
  const showFirstPage = useCallback(
    async (gen: number, page: SessionPage, mark: number, label: string) => {
      if (!current(gen)) return;
      const local = sessionsRef.current.filter(
        (s) =>
          isTemporarySessionId(s.id) ||
          linkedIds.current.has(s.id) ||
          changes.current.changedSince(s.id, mark),
      );
      const merged = pageWithLocalChanges(page.sessions, local, changes.current, mark);
      let shown = merged;
      try {
        await cache.replaceCachedSessions(merged);
        const readBack = await cache.getCachedSessions();
        if (readBack.length > 0) shown = readBack;
      } catch (cause) {
        console.error(label, cause);
      }
      if (!current(gen)) return;
      setSessions(shown);
      nextOffset.current = page.nextOffset;
      hasMoreRef.current = page.hasMore;
      setSessionsHasMore(page.hasMore);
      keepActive(page, shown);
    },
    [current, keepActive, setSessions],
  );

  const loadSessions = useCallback(async () => {
    const gen = generation.current;
    firstLoadRunning.current = true;
    setSessionsLoading(true);
    setSessionsError(null);
    try {
      const cached = await cache.getCachedSessions();
      if (current(gen)) setSessions(cached);
    } catch (cause) {
      console.error('[AskTolvek] loadSessions: failed to load from local cache', cause);
    }
    try {
      const mark = changes.current.mark();
      const page = await withRetry(() => listSessions(SESSIONS_PAGE_SIZE, 0));
      await showFirstPage(
        gen,
        page,
        mark,
        '[AskTolvek] loadSessions: failed to write the local cache',
      );
    } catch (cause) {
      console.error('[AskTolvek] loadSessions: failed to load from backend', cause);
      if (current(gen)) {
        setSessionsError(LOAD_SESSIONS_ERROR);
        toastError('Unable to load conversations');
      }
    } finally {
      if (current(gen)) {
        firstLoadRunning.current = false;
        setSessionsLoading(false);
      }
    }
  }, [current, setSessions, showFirstPage]);

  const initializeIfNeeded = useCallback(() => {
    if (started.current) return;
    started.current = true;
    void loadSessions();
  }, [loadSessions]);

  const retryLoadSessions = useCallback(() => {
    if (firstLoadRunning.current) return;
    started.current = true;
    void loadSessions();
  }, [loadSessions]);

  const refreshSessions = useCallback(() => {
    if (!started.current) return;
    const gen = generation.current;
    const mark = changes.current.mark();
    listSessions(SESSIONS_PAGE_SIZE, 0)
      .then((page) =>
        showFirstPage(gen, page, mark, '[AskTolvek] refreshSessions: background sync failed'),
      )
      .catch(logged('[AskTolvek] refreshSessions: background sync failed'));
  }, [showFirstPage]);

  const loadMoreSessions = useCallback(() => {
    if (loadMoreRunning.current || !hasMoreRef.current) return;
    const gen = generation.current;
    loadMoreRunning.current = true;
    setLoadingMoreSessions(true);
    void (async () => {
      try {
        const mark = changes.current.mark();
        const page = await withRetry(() => listSessions(SESSIONS_PAGE_SIZE, nextOffset.current));
        if (!current(gen)) return;
        // The list and the cache already hold what changed here since the request went out.
        const older = page.sessions.filter(
          (s) =>
            !changes.current.changedSince(s.id, mark) && !changes.current.removedSince(s.id, mark),
        );
        let shown: AskSession[] | null = null;
        try {
          await cache.upsertCachedSessions(older);
          const readBack = await cache.getCachedSessions();
          if (readBack.length > 0) shown = appendNew(readBack, sessionsRef.current);
        } catch (cause) {
          console.error('Failed to load more Ask Tolvek sessions', cause);
        }
        if (!current(gen)) return;
        setSessions(shown ?? appendNew(sessionsRef.current, older));
        nextOffset.current = page.nextOffset;
        hasMoreRef.current = page.hasMore;
        setSessionsHasMore(page.hasMore);
      } catch (cause) {
        console.error('Failed to load more Ask Tolvek sessions', cause);
        if (current(gen)) toastError('Unable to load more conversations');
      } finally {
        if (current(gen)) {
          loadMoreRunning.current = false;
          setLoadingMoreSessions(false);
        }
      }
    })();
  }, [current, setSessions]);

  // Opening a conversation: cache first, then the service; stale results are dropped.
  const openSession = useCallback(
    (id: string | null) => {
      setActive(id);
      if (id === null) {
        setMessages([]);
        setMessagesLoading(false);
        return;
      }
      if (streamingRef.current && streamingSessionId.current !== id) abortRunning();
      setTokenLimitError(null);
      if (
        isTemporarySessionId(id) ||
        linkedIds.current.has(id) ||
        streamingSessionId.current === id
      ) {
        setMessagesLoading(false);
        return;
      }
      const gen = generation.current;
      const stillOpen = () => current(gen) && activeRef.current === id;
      let fromService = false;
      setMessages([]);
      setMessagesLoading(true);
      cache
        .getCachedMessages(id)
        .then((rows) => {
          if (!stillOpen() || fromService || rows.length === 0) return;
          setMessages(rows);
          setMessagesLoading(false);
        })
        .catch(logged('[AskTolvek] loadMessagesForSession: failed to load from local cache'));
      void (async () => {
        try {
          const fetched = await withRetry(() => sessionMessages(id));
          if (!stillOpen()) return;
          // What the service sent is shown: the cache holds only part of each message.
          await cacheWrite(
            gen,
            () =>
              cache.replaceCachedMessages(
                sessionsRef.current.find((s) => s.id === id) ?? sessionOfMessages(id, fetched),
                fetched,
              ),
            '[AskTolvek] loadMessagesForSession: failed to write the local cache',
          );
          if (!stillOpen()) return;
          fromService = true;
          setMessages(fetched);
        } catch (cause) {
          console.error('[AskTolvek] loadMessagesForSession: failed to load from backend', cause);
          if (stillOpen()) toastError('Unable to load chat history');
        } finally {
          if (stillOpen()) setMessagesLoading(false);
        }
      })();
    },
    [abortRunning, cacheWrite, current, setActive, setMessages],
  );

  const setActiveSessionId = useCallback(
    (id: string | null) => {
      if (id !== activeRef.current) openSession(id);
    },
    [openSession],
  );

  const handleStartNewSession = useCallback(() => {
    abortRunning();
    setTokenLimitError(null);
    setMessagesLoading(false);
    setInputValue('');
    setMessages([]);
    setActive(null);
  }, [abortRunning, setActive, setMessages]);

  const upsertSession = useCallback(
    (gen: number, session: AskSession | undefined) => {
      if (!session || !current(gen)) return;
      changes.current.changedSession(session.id);
      void cacheWrite(
        gen,
        () => cache.upsertCachedSessions([session]),
        '[AskTolvek] failed to cache a session',
      );
    },
    [cacheWrite, current],
  );

  const changeSession = useCallback(
    (gen: number, id: string, change: Partial<AskSession>) => {
      if (!current(gen)) return;
      setSessions(updateSession(sessionsRef.current, id, change));
      upsertSession(
        gen,
        sessionsRef.current.find((s) => s.id === id),
      );
    },
    [current, setSessions, upsertSession],
  );

  const handleSendMessage = useCallback(
    async (text?: string) => {
      const question = (text ?? inputValue).trim();
      if (streamingRef.current || question === '') return;
      const gen = generation.current;
      const startedAt = Date.now();
      let sessionId = activeRef.current;
      if (sessionId === null) {
        const now = nowIso();
        const fresh: AskSession = {
          id: `session-${Date.now()}`,
          title: 'New Chat',
          createdAt: now,
          updatedAt: now,
          lastMessageAt: now,
          lastMessagePreview: null,
          lastMessageRole: null,
        };
        setSessions(toFront(sessionsRef.current, fresh));
        sessionId = fresh.id;
        streamingSessionId.current = fresh.id;
        setActive(fresh.id);
      }
      setInputValue('');
      setTokenLimitError(null);
      abortRunning();

      const now = nowIso();
      const existing = sessionsRef.current.find((s) => s.id === sessionId);
      if (existing) {
        const moved = {
          ...existing,
          updatedAt: now,
          lastMessageAt: now,
          lastMessagePreview: preview(question),
          lastMessageRole: 'user' as const,
        };
        setSessions(toFront(sessionsRef.current, moved));
        upsertSession(gen, moved);
      }

      const stamp = Date.now();
      let answerId = `assistant-${stamp}`;
      setMessages([
        ...messagesRef.current,
        { id: `user-${stamp}`, sessionId, role: 'user', content: question, createdAt: now },
        {
          id: answerId,
          sessionId,
          role: 'assistant',
          content: '',
          createdAt: now,
          isStreaming: true,
        },
      ]);
      setStreaming(true);
      answerText.current = '';
      let sourceCount = 0;
      analytics.trackAskTolvek(AnalyticsEvents.ASK_TOLVEK_MESSAGE_SENT, {
        session_id: sessionId,
        message_length: question.length,
        is_streaming: true,
        date_filter: dateFilterRef.current,
      });

      const abort = new AbortController();
      controller.current = abort;
      streamingSessionId.current = sessionId;
      const live = () => current(gen) && controller.current === abort;
      const changeAnswer = (change: (m: AskMessage) => Partial<AskMessage>) => {
        if (current(gen)) setMessages(updateMessage(messagesRef.current, answerId, change));
      };

      try {
        await streamMessage(
          {
            message: question,
            sessionId,
            filters: filtersFor(dateFilterRef.current),
            signal: abort.signal,
          },
          {
            onChunk(chunk) {
              if (!live()) return;
              answerText.current += chunk;
              changeAnswer((m) => ({ content: m.content + chunk }));
            },
            onSources({ sources, sourceTags, sourceSpeakers }) {
              if (!live()) return;
              if (sources) sourceCount = sources.length;
              changeAnswer(() => ({
                ...(sources ? { sourceRecordings: sources } : {}),
                ...(sourceTags ? { sourceTags } : {}),
                ...(sourceSpeakers ? { sourceSpeakers } : {}),
              }));
            },
            onToolStarted(invocation) {
              if (live())
                changeAnswer((m) => ({ toolResults: mergeInvocation(m.toolResults, invocation) }));
            },
            onToolFinished(invocation) {
              if (live())
                changeAnswer((m) => ({ toolResults: mergeInvocation(m.toolResults, invocation) }));
            },
            onSessionLinked(linkedId) {
              if (!live()) return;
              const temporary = activeRef.current;
              if (
                !isTemporarySessionId(temporary) ||
                linkedId === temporary ||
                temporary !== sessionId
              )
                return;
              linkedIds.current.add(linkedId);
              streamingSessionId.current = linkedId;
              const renamed = sessionsRef.current.find((s) => s.id === temporary);
              setSessions(
                sessionsRef.current.map((s) => (s.id === temporary ? { ...s, id: linkedId } : s)),
              );
              setMessages(
                messagesRef.current.map((m) =>
                  m.sessionId === temporary ? { ...m, sessionId: linkedId } : m,
                ),
              );
              sessionId = linkedId;
              setActive(linkedId);
              upsertSession(gen, renamed && { ...renamed, id: linkedId });
            },
            onTitleGenerated(id, title) {
              if (live()) changeSession(gen, id, { title });
            },
            onCompleted({ messageId }) {
              if (!current(gen)) return;
              changeAnswer(() => ({ isStreaming: false, ...(messageId ? { id: messageId } : {}) }));
              if (messageId) answerId = messageId;
              const active = activeRef.current;
              if (active) {
                linkedIds.current.delete(active);
                const done = nowIso();
                changeSession(gen, active, {
                  updatedAt: done,
                  lastMessageAt: done,
                  lastMessagePreview: preview(answerText.current.trim()),
                  lastMessageRole: 'assistant',
                });
              }
              analytics.trackAskTolvek(AnalyticsEvents.ASK_TOLVEK_STREAMING_COMPLETED, {
                session_id: sessionId,
                source_count: sourceCount,
                transcript_search_used: sourceCount > 0,
                context_scope: 'global',
                response_time_ms: Date.now() - startedAt,
              });
            },
            onError(error) {
              if (!current(gen)) return;
              changeAnswer(() => ({
                error: error.message || 'Failed to finish this reply.',
                isStreaming: false,
              }));
              if (error.code === TOKEN_LIMIT_EXCEEDED) setTokenLimitError(error);
            },
          },
        );
      } catch (cause) {
        if (isAbortError(cause)) {
          analytics.trackAskTolvek(AnalyticsEvents.ASK_TOLVEK_STREAMING_CANCELLED, {
            session_id: sessionId,
            cancelled: true,
          });
        } else if (current(gen)) {
          console.error('Failed to stream Ask Tolvek message', cause);
          toastError(STREAM_FAILURE);
          analytics.trackAskTolvek(AnalyticsEvents.ASK_TOLVEK_ERROR, {
            session_id: sessionId,
            error_message: STREAM_FAILURE,
          });
        }
      } finally {
        if (current(gen)) {
          changeAnswer(() => ({ isStreaming: false }));
          if (sessionId) linkedIds.current.delete(sessionId);
          // A newer send owns the controller (and the streaming mark) by now.
          if (controller.current === abort || controller.current === null) {
            controller.current = null;
            setStreaming(false);
            streamingSessionId.current = null;
          }
        }
      }
    },
    [
      abortRunning,
      changeSession,
      current,
      inputValue,
      setActive,
      setMessages,
      setSessions,
      setStreaming,
      upsertSession,
    ],
  );

  const abortStreaming = useCallback(() => {
    abortRunning();
    answerText.current = '';
    setStreaming(false);
    streamingSessionId.current = null;
    setMessages(messagesRef.current.map((m) => (m.isStreaming ? { ...m, isStreaming: false } : m)));
  }, [abortRunning, setMessages, setStreaming]);

  const handleDeleteSession = useCallback(
    async (id: string) => {
      if (deleting.current) return;
      const gen = generation.current;
      deleting.current = true;
      abortRunning();
      setDeletingSessionId(id);
      setTokenLimitError(null);
      const before = sessionsRef.current;
      const activeBefore = activeRef.current;
      const remaining = before.filter((s) => s.id !== id);
      setSessions(remaining);
      changes.current.removedSession(id);
      if (activeBefore === id) {
        const next = successorOf(remaining);
        if (next) openSession(next.id);
        else {
          setActive(null);
          setMessages([]);
        }
      }
      try {
        await deleteSession(id);
        await cacheWrite(
          gen,
          () => cache.deleteCachedSession(id),
          '[AskTolvek] failed to delete a cached session',
        );
        analytics.trackAskTolvek(AnalyticsEvents.ASK_TOLVEK_SESSION_DELETED, { session_id: id });
        if (current(gen) && sessionsRef.current.length === 0) handleStartNewSession();
      } catch (cause) {
        console.error('Failed to delete Ask Tolvek session', cause);
        if (current(gen)) {
          changes.current.restoredSession(id);
          setSessions(before);
          setActiveSessionId(activeBefore);
          toastError('Unable to delete this conversation');
        }
      } finally {
        deleting.current = false;
        if (current(gen)) setDeletingSessionId(null);
      }
    },
    [
      abortRunning,
      cacheWrite,
      current,
      handleStartNewSession,
      openSession,
      setActive,
      setActiveSessionId,
      setMessages,
      setSessions,
    ],
  );

  const handleRenameSession = useCallback(
    async (id: string, title: string) => {
      const trimmed = title.trim();
      if (trimmed === '') {
        toastError('Chat name cannot be empty.');
        return false;
      }
      if (isTemporarySessionId(id)) {
        toastError('Send a message before renaming this chat.');
        return false;
      }
      const session = sessionsRef.current.find((s) => s.id === id);
      if (!session) return false;
      if (session.title === trimmed) return true;
      const gen = generation.current;
      changeSession(gen, id, { title: trimmed });
      try {
        await withRetry(() => renameSession(id, trimmed));
        return true;
      } catch (cause) {
        console.error('Failed to rename Ask Tolvek session', cause);
        if (current(gen)) {
          changeSession(gen, id, { title: session.title });
          toastError('Unable to rename this conversation');
        }
        return false;
      }
    },
    [changeSession, current],
  );

  const handleMessageFeedback = useCallback(
    async (messageId: string, feedback: MessageFeedback) => {
      const message = messagesRef.current.find((m) => m.id === messageId);
      if (!message || !hasServiceId(message)) return;
      const gen = generation.current;
      const previous = message.feedback ?? null;
      setMessages(updateMessage(messagesRef.current, messageId, () => ({ feedback })));
      try {
        await sendMessageFeedback(messageId, feedback);
      } catch (cause) {
        console.error('Failed to send Ask Tolvek feedback', cause);
        if (!current(gen)) return;
        setMessages(updateMessage(messagesRef.current, messageId, () => ({ feedback: previous })));
        toastError('Unable to send feedback');
      }
    },
    [current, setMessages],
  );

  const setDateFilter = useCallback((filter: DateFilter) => {
    if (filter !== dateFilterRef.current) {
      analytics.trackAskTolvek(AnalyticsEvents.ASK_TOLVEK_DATE_FILTER_CHANGED, {
        date_filter: filter,
      });
    }
    dateFilterRef.current = filter;
    setDateFilterState(filter);
  }, []);

  const resetAllState = useCallback(() => {
    generation.current++;
    abortRunning();
    streamingSessionId.current = null;
    answerText.current = '';
    linkedIds.current.clear();
    changes.current.clear();
    started.current = false;
    firstLoadRunning.current = false;
    loadMoreRunning.current = false;
    deleting.current = false;
    nextOffset.current = 0;
    hasMoreRef.current = false;
    dateFilterRef.current = 'all_time';
    setSessions([]);
    setSessionsLoading(false);
    setSessionsError(null);
    setDeletingSessionId(null);
    setSessionsHasMore(false);
    setLoadingMoreSessions(false);
    setActive(null);
    setMessages([]);
    setMessagesLoading(false);
    setStreaming(false);
    setTokenLimitError(null);
    setInputValue('');
    setDateFilterState('all_time');
    console.log('[AskTolvek] All state reset for logout');
  }, [abortRunning, setActive, setMessages, setSessions, setStreaming]);

  useEffect(() => onInPage(InPageEvents.AUTH_LOGOUT, resetAllState), [resetAllState]);
  useEffect(() => () => controller.current?.abort(), []);

  const value = useMemo<AskTolvekContextValue>(
    () => ({
      sessions,
      sessionsLoading,
      sessionsError,
      creatingSession: false,
      deletingSessionId,
      sessionsHasMore,
      loadingMoreSessions,
      activeSessionId,
      messages,
      messagesLoading,
      isStreaming,
      tokenLimitError,
      inputValue,
      setInputValue,
      dateFilter,
      setDateFilter,
      setActiveSessionId,
      initializeIfNeeded,
      refreshSessions,
      retryLoadSessions,
      loadMoreSessions,
      handleStartNewSession,
      handleSendMessage,
      abortStreaming,
      handleDeleteSession,
      handleRenameSession,
      handleMessageFeedback,
      resetAllState,
    }),
    [
      sessions,
      sessionsLoading,
      sessionsError,
      deletingSessionId,
      sessionsHasMore,
      loadingMoreSessions,
      activeSessionId,
      messages,
      messagesLoading,
      isStreaming,
      tokenLimitError,
      inputValue,
      dateFilter,
      setDateFilter,
      setActiveSessionId,
      initializeIfNeeded,
      refreshSessions,
      retryLoadSessions,
      loadMoreSessions,
      handleStartNewSession,
      handleSendMessage,
      abortStreaming,
      handleDeleteSession,
      handleRenameSession,
      handleMessageFeedback,
      resetAllState,
    ],
  );

  return <AskTolvekContext.Provider value={value}>{children}</AskTolvekContext.Provider>;
}
