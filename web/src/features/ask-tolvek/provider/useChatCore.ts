// The chat's state and what every job of the provider shares: mirrors of the state for
// callbacks that outlive a render, the generation that sign-out bumps, the running answer's
// controller, and the session writes that keep the list and the cache together.
//
// Nothing of one user may reach the next: sign-out bumps `generation` first, and every
// write that an older generation started (state or cache) is dropped.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import type { AskTolvekContextValue, DateFilter } from '../../../lib/chat/ask-tolvek-context';
import { isTemporarySessionId, type AskMessage, type AskSession } from '../../../lib/chat/types';
import * as cache from '../cache/chat-cache';
import { LocalChanges } from '../model/local-changes';
import { sortSessions, updateSession } from '../model/sessions';

export type ChatState = Pick<
  AskTolvekContextValue,
  | 'sessions'
  | 'sessionsLoading'
  | 'sessionsError'
  | 'deletingSessionId'
  | 'sessionsHasMore'
  | 'loadingMoreSessions'
  | 'activeSessionId'
  | 'messages'
  | 'messagesLoading'
  | 'isStreaming'
  | 'tokenLimitError'
  | 'inputValue'
  | 'dateFilter'
>;

const initialState: ChatState = {
  sessions: [],
  sessionsLoading: false,
  sessionsError: null,
  deletingSessionId: null,
  sessionsHasMore: false,
  loadingMoreSessions: false,
  activeSessionId: null,
  messages: [],
  messagesLoading: false,
  isStreaming: false,
  tokenLimitError: null,
  inputValue: '',
  dateFilter: 'all_time',
};

/** Mutable state read by callbacks; owned by the provider, touched on the page's one thread. */
export interface ChatRefs {
  sessions: AskSession[];
  messages: AskMessage[];
  active: string | null;
  dateFilter: DateFilter;
  generation: number;
  /** The first load has been asked for in this signed-in session. */
  started: boolean;
  firstLoadRunning: boolean;
  loadMoreRunning: boolean;
  deleting: boolean;
  nextOffset: number;
  hasMore: boolean;
  controller: AbortController | null;
  streamingSessionId: string | null;
  streaming: boolean;
  /** The text of the answer being written, for the conversation's preview. */
  answerText: string;
  /** Conversations an answer has just linked: opening them loads nothing. */
  linkedIds: Set<string>;
  changes: LocalChanges;
}

const createRefs = (): ChatRefs => ({
  sessions: [],
  messages: [],
  active: null,
  dateFilter: 'all_time',
  generation: 0,
  started: false,
  firstLoadRunning: false,
  loadMoreRunning: false,
  deleting: false,
  nextOffset: 0,
  hasMore: false,
  controller: null,
  streamingSessionId: null,
  streaming: false,
  answerText: '',
  linkedIds: new Set(),
  changes: new LocalChanges(),
});

export const logged = (label: string) => (cause: unknown) => console.error(label, cause);

export function useChatCore() {
  const [state, setState] = useState<ChatState>(initialState);
  const chatRef = useRef<ChatRefs>(createRefs());

  /** Changes fields of the shown state; the four mirrored in chatRef have setters below. */
  const update = useCallback(
    (
      change: Partial<Omit<ChatState, 'sessions' | 'messages' | 'activeSessionId' | 'isStreaming'>>,
    ) => setState((shown) => ({ ...shown, ...change })),
    [],
  );
  const setSessions = useCallback((next: AskSession[]) => {
    const sorted = sortSessions(next);
    chatRef.current.sessions = sorted;
    setState((shown) => ({ ...shown, sessions: sorted }));
  }, []);
  const setMessages = useCallback((next: AskMessage[]) => {
    chatRef.current.messages = next;
    setState((shown) => ({ ...shown, messages: next }));
  }, []);
  const setActive = useCallback((id: string | null) => {
    const left = chatRef.current.active;
    chatRef.current.active = id;
    setState((shown) => ({ ...shown, activeSessionId: id }));
    // Only the open conversation may be one the service has not named: a left one goes.
    if (left !== null && left !== id && isTemporarySessionId(left)) {
      const kept = chatRef.current.sessions.filter((s) => s.id !== left);
      chatRef.current.sessions = kept;
      setState((shown) => ({ ...shown, sessions: kept }));
    }
  }, []);
  const setStreaming = useCallback((value: boolean) => {
    chatRef.current.streaming = value;
    setState((shown) => ({ ...shown, isStreaming: value }));
  }, []);

  // Work still on its way when the provider goes (a load between its retries, an answer)
  // ends there: it neither shows, caches nor tells anything.
  const mounted = useRef(true);
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);
  const current = useCallback(
    (gen: number) => mounted.current && gen === chatRef.current.generation,
    [],
  );
  /** Runs `write` only while the generation that asked for it is still the current one. */
  const cacheWrite = useCallback(
    (gen: number, write: () => Promise<void>, label: string) => {
      if (!current(gen)) return Promise.resolve();
      return write().catch(logged(label));
    },
    [current],
  );

  const abortRunning = useCallback(() => {
    chatRef.current.controller?.abort();
    chatRef.current.controller = null;
  }, []);

  /** A session changed here: newer than any page asked for before, and written to the cache. */
  const upsertSession = useCallback(
    (gen: number, session: AskSession | undefined) => {
      if (!session || !current(gen)) return;
      chatRef.current.changes.changedSession(session.id);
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
      setSessions(updateSession(chatRef.current.sessions, id, change));
      upsertSession(
        gen,
        chatRef.current.sessions.find((s) => s.id === id),
      );
    },
    [current, setSessions, upsertSession],
  );

  /** Forgets everything (sign-out): the running answer, the lists, the marks and the paging. */
  const resetAllState = useCallback(() => {
    const { generation, controller } = chatRef.current;
    chatRef.current.generation = generation + 1;
    controller?.abort();
    chatRef.current = { ...createRefs(), generation: generation + 1 };
    setState(initialState);
    console.log('[AskTolvek] All state reset for logout');
  }, []);

  const core = useMemo(
    () => ({
      chatRef,
      update,
      setSessions,
      setMessages,
      setActive,
      setStreaming,
      current,
      cacheWrite,
      abortRunning,
      upsertSession,
      changeSession,
      resetAllState,
    }),
    [
      abortRunning,
      cacheWrite,
      changeSession,
      current,
      resetAllState,
      setActive,
      setMessages,
      setSessions,
      setStreaming,
      update,
      upsertSession,
    ],
  );
  return { state, core };
}

/** The provider's shared state and writes; stable for the provider's lifetime. */
export type ChatCore = ReturnType<typeof useChatCore>['core'];
