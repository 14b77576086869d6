// Opening a conversation: its cached messages at once, then the service's, which replace
// them in the cache. Results for a conversation that is no longer open are dropped.
import { useCallback } from 'react';
import { isTemporarySessionId } from '../../../lib/chat/types';
import { toastError } from '../../../lib/toast';
import { sessionMessages } from '../api/session-messages';
import * as cache from '../cache/chat-cache';
import { withRetry } from '../model/retry';
import { sessionOfMessages } from '../model/sessions';
import { logged, type ChatCore } from './useChatCore';

export function useOpenConversation(core: ChatCore) {
  const { chatRef } = core;

  const openSession = useCallback(
    (id: string | null) => {
      core.setActive(id);
      if (id === null) {
        core.setMessages([]);
        core.update({ messagesLoading: false });
        return;
      }
      if (chatRef.current.streaming && chatRef.current.streamingSessionId !== id)
        core.abortRunning();
      core.update({ tokenLimitError: null });
      if (
        isTemporarySessionId(id) ||
        chatRef.current.linkedIds.has(id) ||
        chatRef.current.streamingSessionId === id
      ) {
        core.update({ messagesLoading: false });
        return;
      }
      const gen = chatRef.current.generation;
      const stillOpen = () => core.current(gen) && chatRef.current.active === id;
      let fromService = false;
      core.setMessages([]);
      core.update({ messagesLoading: true });
      cache
        .getCachedMessages(id)
        .then((rows) => {
          if (!stillOpen() || fromService || rows.length === 0) return;
          core.setMessages(rows);
          core.update({ messagesLoading: false });
        })
        .catch(logged('[AskTolvek] loadMessagesForSession: failed to load from local cache'));
      void (async () => {
        try {
          const fetched = await withRetry(() => sessionMessages(id));
          if (!stillOpen()) return;
          // What the service sent is shown: the cache holds only part of each message.
          await core.cacheWrite(
            gen,
            () =>
              cache.replaceCachedMessages(
                chatRef.current.sessions.find((s) => s.id === id) ?? sessionOfMessages(id, fetched),
                fetched,
              ),
            '[AskTolvek] loadMessagesForSession: failed to write the local cache',
          );
          if (!stillOpen()) return;
          fromService = true;
          core.setMessages(fetched);
        } catch (cause) {
          console.error('[AskTolvek] loadMessagesForSession: failed to load from backend', cause);
          if (stillOpen()) toastError('Unable to load chat history');
        } finally {
          if (stillOpen()) core.update({ messagesLoading: false });
        }
      })();
    },
    [chatRef, core],
  );

  const setActiveSessionId = useCallback(
    (id: string | null) => {
      if (id !== chatRef.current.active) openSession(id);
    },
    [chatRef, openSession],
  );

  const handleStartNewSession = useCallback(() => {
    core.abortRunning();
    core.update({ tokenLimitError: null, messagesLoading: false, inputValue: '' });
    core.setMessages([]);
    core.setActive(null);
  }, [core]);

  return { openSession, setActiveSessionId, handleStartNewSession };
}
