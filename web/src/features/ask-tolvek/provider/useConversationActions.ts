// What the user does to a conversation besides talking: delete, rename and rate an answer.
// Each shows at once and is put back when the service refuses it.
import { useCallback } from 'react';
import { analytics } from '../../../lib/analytics/analytics';
import { AnalyticsEvents } from '../../../lib/analytics/events';
import { hasServiceId, isTemporarySessionId, type MessageFeedback } from '../../../lib/chat/types';
import { toastError } from '../../../lib/toast';
import { deleteSession } from '../api/delete-session';
import { sendMessageFeedback } from '../api/message-feedback';
import { renameSession } from '../api/rename-session';
import * as cache from '../cache/chat-cache';
import { withRetry } from '../model/retry';
import { successorOf, updateMessage } from '../model/sessions';
import type { ChatCore } from './useChatCore';

interface Navigation {
  openSession: (id: string | null) => void;
  setActiveSessionId: (id: string | null) => void;
  handleStartNewSession: () => void;
}

export function useConversationActions(core: ChatCore, navigation: Navigation) {
  const { chatRef } = core;

  const { openSession, setActiveSessionId, handleStartNewSession } = navigation;

  const handleDeleteSession = useCallback(
    async (id: string) => {
      if (chatRef.current.deleting) return;
      const gen = chatRef.current.generation;
      chatRef.current.deleting = true;
      core.abortRunning();
      core.update({ deletingSessionId: id, tokenLimitError: null });
      const before = chatRef.current.sessions;
      const activeBefore = chatRef.current.active;
      const remaining = before.filter((s) => s.id !== id);
      core.setSessions(remaining);
      chatRef.current.changes.removedSession(id);
      if (activeBefore === id) {
        const next = successorOf(remaining);
        if (next) openSession(next.id);
        else {
          core.setActive(null);
          core.setMessages([]);
        }
      }
      try {
        await deleteSession(id);
        await core.cacheWrite(
          gen,
          () => cache.deleteCachedSession(id),
          '[AskTolvek] failed to delete a cached session',
        );
        analytics.trackAskTolvek(AnalyticsEvents.ASK_TOLVEK_SESSION_DELETED, { session_id: id });
        if (core.current(gen) && chatRef.current.sessions.length === 0) handleStartNewSession();
      } catch (cause) {
        console.error('Failed to delete Ask Tolvek session', cause);
        if (core.current(gen)) {
          chatRef.current.changes.restoredSession(id);
          core.setSessions(before);
          setActiveSessionId(activeBefore);
          toastError('Unable to delete this conversation');
        }
      } finally {
        chatRef.current.deleting = false;
        if (core.current(gen)) core.update({ deletingSessionId: null });
      }
    },
    [chatRef, core, handleStartNewSession, openSession, setActiveSessionId],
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
      const session = chatRef.current.sessions.find((s) => s.id === id);
      if (!session) return false;
      if (session.title === trimmed) return true;
      const gen = chatRef.current.generation;
      core.changeSession(gen, id, { title: trimmed });
      try {
        await withRetry(() => renameSession(id, trimmed));
        return true;
      } catch (cause) {
        console.error('Failed to rename Ask Tolvek session', cause);
        if (core.current(gen)) {
          core.changeSession(gen, id, { title: session.title });
          toastError('Unable to rename this conversation');
        }
        return false;
      }
    },
    [chatRef, core],
  );

  const handleMessageFeedback = useCallback(
    async (messageId: string, feedback: MessageFeedback) => {
      const message = chatRef.current.messages.find((m) => m.id === messageId);
      if (!message || !hasServiceId(message)) return;
      const gen = chatRef.current.generation;
      const previous = message.feedback ?? null;
      core.setMessages(updateMessage(chatRef.current.messages, messageId, () => ({ feedback })));
      try {
        await sendMessageFeedback(messageId, feedback);
      } catch (cause) {
        console.error('Failed to send Ask Tolvek feedback', cause);
        if (!core.current(gen)) return;
        core.setMessages(
          updateMessage(chatRef.current.messages, messageId, () => ({ feedback: previous })),
        );
        toastError('Unable to send feedback');
      }
    },
    [chatRef, core],
  );

  return { handleDeleteSession, handleRenameSession, handleMessageFeedback };
}
