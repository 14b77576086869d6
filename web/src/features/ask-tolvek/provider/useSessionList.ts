// The list of conversations: cache first, then the service's first page written over the
// cache; the quiet refresh, the retry and the following pages.
import { useCallback } from 'react';
import { isTemporarySessionId, type AskSession } from '../../../lib/chat/types';
import { toastError } from '../../../lib/toast';
import { listSessions, SESSIONS_PAGE_SIZE, type SessionPage } from '../api/list-sessions';
import * as cache from '../cache/chat-cache';
import { pageWithLocalChanges } from '../model/local-changes';
import { withRetry } from '../model/retry';
import { appendNew } from '../model/sessions';
import { logged, type ChatCore } from './useChatCore';

// A first page is written again while conversations keep changing here, a few times at most.
const MAX_PAGE_WRITES = 3;

export const LOAD_SESSIONS_ERROR = 'Unable to load conversations. Tap to retry.';

export function useSessionList(core: ChatCore) {
  const { chatRef } = core;

  /** The active conversation stays open when the new list cannot be the whole truth about it. */
  const keepActive = useCallback(
    (page: SessionPage, shown: AskSession[]) => {
      const id = chatRef.current.active;
      if (id === null) return;
      const keep =
        shown.some((s) => s.id === id) ||
        isTemporarySessionId(id) ||
        chatRef.current.linkedIds.has(id) ||
        chatRef.current.streamingSessionId === id ||
        page.hasMore;
      if (keep) return;
      core.setActive(null);
      core.setMessages([]);
      core.update({ messagesLoading: false });
    },
    [chatRef, core],
  );

  /**
   * The first page written over the cache, read back and shown. `mark` is when its request
   * went out: what changed here since then stays as it is here, in the list and the cache.
   */
  const showFirstPage = useCallback(
    async (gen: number, page: SessionPage, mark: number, label: string) => {
      const merged = () => {
        const local = chatRef.current.sessions.filter(
          (s) =>
            (isTemporarySessionId(s.id) && s.id === chatRef.current.active) ||
            chatRef.current.linkedIds.has(s.id) ||
            chatRef.current.changes.changedSince(s.id, mark),
        );
        return pageWithLocalChanges(page.sessions, local, chatRef.current.changes, mark);
      };
      let shown = merged();
      for (let write = 1; core.current(gen); write++) {
        const writing = chatRef.current.changes.mark();
        let readBack: AskSession[] = [];
        try {
          await cache.replaceCachedSessions(shown);
          readBack = await cache.getCachedSessions();
        } catch (cause) {
          console.error(label, cause);
        }
        if (chatRef.current.changes.mark() === writing) {
          if (readBack.length > 0) shown = readBack;
          break;
        }
        // A conversation changed here while the page was written (an answer linked or
        // named it): what was read back is already old. The list, and the cache while
        // writes are left, are taken again from what is here now.
        shown = merged();
        if (write === MAX_PAGE_WRITES) break;
      }
      if (!core.current(gen)) return;
      core.setSessions(shown);
      chatRef.current.nextOffset = page.nextOffset;
      chatRef.current.hasMore = page.hasMore;
      core.update({ sessionsHasMore: page.hasMore });
      keepActive(page, shown);
    },
    [chatRef, core, keepActive],
  );

  const loadSessions = useCallback(async () => {
    const gen = chatRef.current.generation;
    chatRef.current.firstLoadRunning = true;
    core.update({ sessionsLoading: true, sessionsError: null });
    try {
      const cached = await cache.getCachedSessions();
      if (core.current(gen)) core.setSessions(cached);
    } catch (cause) {
      console.error('[AskTolvek] loadSessions: failed to load from local cache', cause);
    }
    try {
      const mark = chatRef.current.changes.mark();
      const page = await withRetry(() => listSessions(SESSIONS_PAGE_SIZE, 0));
      await showFirstPage(
        gen,
        page,
        mark,
        '[AskTolvek] loadSessions: failed to write the local cache',
      );
    } catch (cause) {
      console.error('[AskTolvek] loadSessions: failed to load from backend', cause);
      if (core.current(gen)) {
        core.update({ sessionsError: LOAD_SESSIONS_ERROR });
        toastError('Unable to load conversations');
      }
    } finally {
      if (core.current(gen)) {
        chatRef.current.firstLoadRunning = false;
        core.update({ sessionsLoading: false });
      }
    }
  }, [chatRef, core, showFirstPage]);

  const initializeIfNeeded = useCallback(() => {
    if (chatRef.current.started) return;
    chatRef.current.started = true;
    void loadSessions();
  }, [chatRef, loadSessions]);

  const retryLoadSessions = useCallback(() => {
    if (chatRef.current.firstLoadRunning) return;
    chatRef.current.started = true;
    void loadSessions();
  }, [chatRef, loadSessions]);

  const refreshSessions = useCallback(() => {
    if (!chatRef.current.started) return;
    const gen = chatRef.current.generation;
    const mark = chatRef.current.changes.mark();
    listSessions(SESSIONS_PAGE_SIZE, 0)
      .then((page) =>
        showFirstPage(gen, page, mark, '[AskTolvek] refreshSessions: background sync failed'),
      )
      .catch(logged('[AskTolvek] refreshSessions: background sync failed'));
  }, [chatRef, showFirstPage]);

  const loadMoreSessions = useCallback(() => {
    if (chatRef.current.loadMoreRunning || !chatRef.current.hasMore) return;
    const gen = chatRef.current.generation;
    chatRef.current.loadMoreRunning = true;
    core.update({ loadingMoreSessions: true });
    void (async () => {
      try {
        const mark = chatRef.current.changes.mark();
        const page = await withRetry(() =>
          listSessions(SESSIONS_PAGE_SIZE, chatRef.current.nextOffset),
        );
        if (!core.current(gen)) return;
        // The list and the cache already hold what changed here since the request went out.
        const older = page.sessions.filter(
          (s) =>
            !chatRef.current.changes.changedSince(s.id, mark) &&
            !chatRef.current.changes.removedSince(s.id, mark),
        );
        let shown: AskSession[] | null = null;
        try {
          await cache.upsertCachedSessions(older);
          const readBack = await cache.getCachedSessions();
          if (readBack.length > 0) shown = appendNew(readBack, chatRef.current.sessions);
        } catch (cause) {
          console.error('Failed to load more Ask Tolvek sessions', cause);
        }
        if (!core.current(gen)) return;
        core.setSessions(shown ?? appendNew(chatRef.current.sessions, older));
        chatRef.current.nextOffset = page.nextOffset;
        chatRef.current.hasMore = page.hasMore;
        core.update({ sessionsHasMore: page.hasMore });
      } catch (cause) {
        console.error('Failed to load more Ask Tolvek sessions', cause);
        if (core.current(gen)) toastError('Unable to load more conversations');
      } finally {
        if (core.current(gen)) {
          chatRef.current.loadMoreRunning = false;
          core.update({ loadingMoreSessions: false });
        }
      }
    })();
  }, [chatRef, core]);

  return { initializeIfNeeded, retryLoadSessions, refreshSessions, loadMoreSessions };
}
