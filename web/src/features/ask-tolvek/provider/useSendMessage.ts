// Sending a question and writing its answer as it streams in: the temporary conversation
// until the service links it, the answer's text, sources and tool steps, and the end of
// the answer however it comes (completed, error event, stop or failure).
import { useCallback } from 'react';
import { analytics } from '../../../lib/analytics/analytics';
import { AnalyticsEvents } from '../../../lib/analytics/events';
import {
  isTemporarySessionId,
  TOKEN_LIMIT_EXCEEDED,
  type AskMessage,
  type AskSession,
} from '../../../lib/chat/types';
import { EMPTY_ANSWER } from '../../../lib/chat/stream-failure';
import { isAbortError } from '../../../lib/event-stream/read-event-stream';
import { streamMessage } from '../api/stream-message';
import { filtersFor } from '../model/date-filter';
import { mergeInvocation, preview, toFront, updateMessage } from '../model/sessions';
import type { ChatCore } from './useChatCore';

const STREAM_FAILURE = 'Something went wrong while talking to Tolvek';
/** Said on an answer whose request failed, beside its Retry. */
export const ANSWER_FAILED = 'Tolvek could not answer this time.';

const nowIso = () => new Date().toISOString();

export function useSendMessage(core: ChatCore, inputValue: string) {
  const { chatRef } = core;

  const handleSendMessage = useCallback(
    async (text?: string) => {
      const question = (text ?? inputValue).trim();
      if (chatRef.current.streaming || question === '') return;
      const gen = chatRef.current.generation;
      const startedAt = Date.now();
      let sessionId = chatRef.current.active;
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
        core.setSessions(toFront(chatRef.current.sessions, fresh));
        sessionId = fresh.id;
        chatRef.current.streamingSessionId = fresh.id;
        core.setActive(fresh.id);
      }
      core.update({ inputValue: '', tokenLimitError: null });
      core.abortRunning();

      const now = nowIso();
      const existing = chatRef.current.sessions.find((s) => s.id === sessionId);
      if (existing) {
        const moved = {
          ...existing,
          updatedAt: now,
          lastMessageAt: now,
          lastMessagePreview: preview(question),
          lastMessageRole: 'user' as const,
        };
        core.setSessions(toFront(chatRef.current.sessions, moved));
        core.upsertSession(gen, moved);
      }

      const stamp = Date.now();
      let answerId = `assistant-${stamp}`;
      core.setMessages([
        ...chatRef.current.messages,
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
      core.setStreaming(true);
      chatRef.current.answerText = '';
      let sourceCount = 0;
      analytics.trackAskTolvek(AnalyticsEvents.ASK_TOLVEK_MESSAGE_SENT, {
        session_id: sessionId,
        message_length: question.length,
        is_streaming: true,
        date_filter: chatRef.current.dateFilter,
      });

      const abort = new AbortController();
      chatRef.current.controller = abort;
      chatRef.current.streamingSessionId = sessionId;
      const live = () => core.current(gen) && chatRef.current.controller === abort;
      const changeAnswer = (change: (m: AskMessage) => Partial<AskMessage>) => {
        if (core.current(gen))
          core.setMessages(updateMessage(chatRef.current.messages, answerId, change));
      };

      try {
        await streamMessage(
          {
            message: question,
            sessionId,
            filters: filtersFor(chatRef.current.dateFilter),
            signal: abort.signal,
          },
          {
            onChunk(chunk) {
              if (!live()) return;
              chatRef.current.answerText += chunk;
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
              const temporary = chatRef.current.active;
              if (
                !isTemporarySessionId(temporary) ||
                linkedId === temporary ||
                temporary !== sessionId
              )
                return;
              chatRef.current.linkedIds.add(linkedId);
              chatRef.current.streamingSessionId = linkedId;
              const renamed = chatRef.current.sessions.find((s) => s.id === temporary);
              core.setSessions(
                chatRef.current.sessions.map((s) =>
                  s.id === temporary ? { ...s, id: linkedId } : s,
                ),
              );
              core.setMessages(
                chatRef.current.messages.map((m) =>
                  m.sessionId === temporary ? { ...m, sessionId: linkedId } : m,
                ),
              );
              sessionId = linkedId;
              core.setActive(linkedId);
              core.upsertSession(gen, renamed && { ...renamed, id: linkedId });
            },
            onTitleGenerated(id, title) {
              if (live()) core.changeSession(gen, id, { title });
            },
            onCompleted({ messageId, truncated }) {
              if (!core.current(gen)) return;
              // Cut short before any text: a failed answer, with a way to ask again.
              if (truncated && chatRef.current.answerText.trim() === '') {
                changeAnswer(() => ({ error: EMPTY_ANSWER, retryable: true, isStreaming: false }));
                return;
              }
              changeAnswer(() => ({ isStreaming: false, ...(messageId ? { id: messageId } : {}) }));
              if (messageId) answerId = messageId;
              const active = chatRef.current.active;
              if (active) {
                chatRef.current.linkedIds.delete(active);
                const done = nowIso();
                core.changeSession(gen, active, {
                  updatedAt: done,
                  lastMessageAt: done,
                  lastMessagePreview: preview(chatRef.current.answerText.trim()),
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
              if (!core.current(gen)) return;
              changeAnswer(() => ({
                error: error.message || 'Failed to finish this reply.',
                isStreaming: false,
              }));
              if (error.code === TOKEN_LIMIT_EXCEEDED) core.update({ tokenLimitError: error });
            },
          },
        );
      } catch (cause) {
        if (isAbortError(cause)) {
          analytics.trackAskTolvek(AnalyticsEvents.ASK_TOLVEK_STREAMING_CANCELLED, {
            session_id: sessionId,
            cancelled: true,
          });
        } else if (core.current(gen)) {
          console.error('Failed to stream Ask Tolvek message', cause);
          // Said where the answer should be, once, with a way to ask again.
          changeAnswer((m) => (m.error ? {} : { error: ANSWER_FAILED, retryable: true }));
          analytics.trackAskTolvek(AnalyticsEvents.ASK_TOLVEK_ERROR, {
            session_id: sessionId,
            error_message: STREAM_FAILURE,
          });
        }
      } finally {
        if (core.current(gen)) {
          changeAnswer(() => ({ isStreaming: false }));
          if (sessionId) chatRef.current.linkedIds.delete(sessionId);
          // A newer send owns the controller (and the streaming mark) by now.
          if (chatRef.current.controller === abort || chatRef.current.controller === null) {
            chatRef.current.controller = null;
            core.setStreaming(false);
            chatRef.current.streamingSessionId = null;
          }
        }
      }
    },
    [chatRef, core, inputValue],
  );

  const abortStreaming = useCallback(() => {
    core.abortRunning();
    chatRef.current.answerText = '';
    core.setStreaming(false);
    chatRef.current.streamingSessionId = null;
    core.setMessages(
      chatRef.current.messages.map((m) => (m.isStreaming ? { ...m, isStreaming: false } : m)),
    );
  }, [chatRef, core]);

  /** Asks a failed answer's question again, in its place. */
  const retryAnswer = useCallback(
    (answerId: string) => {
      const messages = chatRef.current.messages;
      const at = messages.findIndex((m) => m.id === answerId);
      const question = messages[at - 1];
      if (at < 1 || !messages[at]?.retryable || question?.role !== 'user') return;
      if (chatRef.current.streaming) return;
      core.setMessages(messages.filter((_, index) => index !== at && index !== at - 1));
      void handleSendMessage(question.content);
    },
    [chatRef, core, handleSendMessage],
  );

  return { handleSendMessage, abortStreaming, retryAnswer };
}
