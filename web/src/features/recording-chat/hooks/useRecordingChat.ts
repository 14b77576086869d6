// The chat about one recording: its history (from the service, or from the browser for a
// shared recording), the question being answered, and the suggestions. Everything that
// arrives for a recording the user has already left is dropped.
import { useQueryClient } from '@tanstack/react-query';
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { analytics } from '../../../lib/analytics/analytics';
import { AnalyticsEvents } from '../../../lib/analytics/events';
import { isAbortError } from '../../../lib/event-stream/read-event-stream';
import { recordingChatMessagesQueryOptions } from '../api/recording-chat-messages';
import { recordingChatSessionQueryOptions } from '../api/recording-chat-session';
import { useRecordingChatSuggestions } from '../api/recording-chat-suggestions';
import type { RecordingStreamCallbacks } from '../api/stream-callbacks';
import { streamRecordingChat } from '../api/stream-recording-chat';
import { streamSharedChat } from '../api/stream-shared-chat';
import { loadSharedChat, saveSharedChat } from '../model/shared-chat-storage';
import { suggestionsFor } from '../model/suggestions';
import type { RecordingChatMessage, RecordingChatSession } from '../model/types';
import { visibleHistory } from '../model/visible-history';

export interface RecordingChatState {
  session: RecordingChatSession | null;
  messages: RecordingChatMessage[];
  isLoadingSession: boolean;
  isLoadingMessages: boolean;
  isStreaming: boolean;
  error: string | null;
  suggestions: string[];
  inputValue: string;
  setInputValue: (value: string) => void;
  sendMessage: (text?: string) => Promise<void>;
  abortStreaming: () => void;
  retry: () => void;
}

export interface RecordingChatOptions {
  recordingId: string | undefined;
  /** A shared page's link: the chat then lives in this browser only. */
  shareToken?: string;
  /** Loads nothing: a parent owns the chat and passes its own state down. */
  skip?: boolean;
}

const STREAM_FAILED = 'Something went wrong while talking to Tolvek.';
const REPLY_FAILED = 'Failed to finish this reply.';

export function useRecordingChat({
  recordingId,
  shareToken,
  skip = false,
}: RecordingChatOptions): RecordingChatState {
  const queryClient = useQueryClient();
  const [session, setSession] = useState<RecordingChatSession | null>(null);
  const [messages, setMessages] = useState<RecordingChatMessage[]>([]);
  const [isLoadingSession, setIsLoadingSession] = useState(false);
  const [isLoadingMessages, setIsLoadingMessages] = useState(false);
  const [isStreaming, setIsStreaming] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [inputValue, setInputValue] = useState('');
  const [reloads, setReloads] = useState(0);

  // Read by callbacks that outlive a render. `generation` counts recordings opened: a
  // result whose generation has passed belongs to a recording no longer on screen.
  const generation = useRef(0);
  const openRecording = useRef<string | undefined>(undefined);
  const messagesRef = useRef<RecordingChatMessage[]>([]);
  const sessionRef = useRef<RecordingChatSession | null>(null);
  const inputRef = useRef('');
  const streaming = useRef(false);
  const controller = useRef<AbortController | null>(null);

  const replaceMessages = useCallback(
    (update: (current: RecordingChatMessage[]) => RecordingChatMessage[]) => {
      messagesRef.current = update(messagesRef.current);
      setMessages(messagesRef.current);
    },
    [],
  );
  const changeInput = useCallback((value: string) => {
    inputRef.current = value;
    setInputValue(value);
  }, []);
  const changeSession = (next: RecordingChatSession | null) => {
    sessionRef.current = next;
    setSession(next);
  };

  useEffect(() => {
    if (skip) return;
    const current = ++generation.current;
    const isCurrent = () => generation.current === current;
    const generations = generation;
    const answers = controller;
    // Leaving the recording (or the page) stops its answer; the next run starts afresh.
    const stopOnLeave = () => {
      generations.current++;
      answers.current?.abort();
    };
    controller.current?.abort();
    controller.current = null;
    streaming.current = false;
    setIsStreaming(false);
    openRecording.current = recordingId;
    changeSession(null);
    setError(null);
    setIsLoadingMessages(false);
    if (!recordingId) {
      replaceMessages(() => []);
      setIsLoadingSession(false);
      return stopOnLeave;
    }
    if (shareToken) {
      replaceMessages(() => loadSharedChat(shareToken, recordingId));
      setIsLoadingSession(false);
      return stopOnLeave;
    }
    replaceMessages(() => []);
    setIsLoadingSession(true);
    void (async () => {
      let loaded: RecordingChatSession;
      try {
        loaded = await queryClient.fetchQuery(recordingChatSessionQueryOptions(recordingId));
      } catch (cause) {
        if (!isCurrent()) return;
        console.error('Failed to load recording chat session:', cause);
        setError('Unable to start chat. Please try again.');
        setIsLoadingSession(false);
        return;
      }
      if (!isCurrent()) return;
      changeSession(loaded);
      setIsLoadingSession(false);
      setIsLoadingMessages(true);
      try {
        const history = await queryClient.fetchQuery(recordingChatMessagesQueryOptions(loaded.id));
        if (isCurrent()) replaceMessages(() => visibleHistory(history));
      } catch (cause) {
        if (isCurrent()) console.error('Failed to load chat messages:', cause);
      } finally {
        if (isCurrent()) setIsLoadingMessages(false);
      }
    })();
    return stopOnLeave;
  }, [recordingId, shareToken, skip, reloads, queryClient, replaceMessages]);

  const fetched = useRecordingChatSuggestions(recordingId, !skip && !shareToken).data;
  const suggestions = useMemo(() => suggestionsFor(messages, fetched ?? []), [messages, fetched]);

  const abortStreaming = useCallback(() => controller.current?.abort(), []);

  const retry = useCallback(() => {
    setError(null);
    setReloads((count) => count + 1);
  }, []);

  const sendMessage = useCallback(
    async (text?: string) => {
      const forRecording = openRecording.current;
      if (!forRecording) {
        setError('No recording selected.');
        return;
      }
      const question = (text ?? inputRef.current).trim();
      if (streaming.current || question === '') return;
      const current = generation.current;
      const isCurrent = () => generation.current === current;
      changeInput('');
      setError(null);
      controller.current?.abort();

      const sessionId = sessionRef.current?.id;
      const analyticsBase = {
        session_id: sessionId ?? null,
        recording_id: forRecording,
        context_scope: 'recording',
      };
      analytics.track(AnalyticsEvents.ASK_TOLVEK_MESSAGE_SENT, {
        ...analyticsBase,
        message_length: question.length,
        is_streaming: true,
      });

      const startedAt = Date.now();
      const now = new Date(startedAt);
      const answerId = `assistant-${startedAt}`;
      const history = messagesRef.current
        .filter((m) => !m.isStreaming && m.content !== '')
        .map(({ role, content }) => ({ role, content }));
      replaceMessages((list) => [
        ...list,
        {
          id: `user-${startedAt}`,
          sessionId: sessionId ?? '',
          role: 'user',
          content: question,
          createdAt: now,
          updatedAt: now,
        },
        {
          id: answerId,
          sessionId: sessionId ?? '',
          role: 'assistant',
          content: '',
          createdAt: now,
          updatedAt: now,
          isStreaming: true,
        },
      ]);
      streaming.current = true;
      setIsStreaming(true);
      const request = new AbortController();
      controller.current = request;

      let answerKey = answerId;
      const updateAnswer = (change: (answer: RecordingChatMessage) => RecordingChatMessage) => {
        if (!isCurrent()) return;
        replaceMessages((list) => list.map((m) => (m.id === answerKey ? change(m) : m)));
      };
      let completed = false;
      const callbacks: RecordingStreamCallbacks = {
        onChunk: (chunk) => updateAnswer((m) => ({ ...m, content: m.content + chunk })),
        onCompleted: ({ messageId }) => {
          if (!isCurrent()) return;
          completed = true;
          updateAnswer((m) => ({ ...m, id: messageId ?? m.id, isStreaming: false }));
          if (messageId) answerKey = messageId;
          analytics.track(AnalyticsEvents.ASK_TOLVEK_STREAMING_COMPLETED, {
            ...analyticsBase,
            response_time_ms: Date.now() - startedAt,
          });
          if (shareToken) saveSharedChat(shareToken, forRecording, messagesRef.current);
        },
        onError: ({ message }) => {
          if (!isCurrent()) return;
          const shown = message || REPLY_FAILED;
          updateAnswer((m) => ({ ...m, error: shown, isStreaming: false }));
          setError(shown);
        },
      };

      try {
        if (shareToken)
          await streamSharedChat(
            {
              recordingId: forRecording,
              message: question,
              shareToken,
              history,
              signal: request.signal,
            },
            callbacks,
          );
        else
          await streamRecordingChat(
            { recordingId: forRecording, message: question, sessionId, signal: request.signal },
            callbacks,
          );
      } catch (cause) {
        if (!isAbortError(cause) && isCurrent()) {
          console.error('Failed to stream recording chat message:', cause);
          setError(STREAM_FAILED);
          // The answer says why it stayed empty.
          updateAnswer((m) =>
            m.error ? m : { ...m, error: cause instanceof Error ? cause.message : STREAM_FAILED },
          );
        }
      } finally {
        if (request.signal.aborted && !completed)
          analytics.track(AnalyticsEvents.ASK_TOLVEK_STREAMING_CANCELLED, {
            ...analyticsBase,
            cancelled: true,
          });
        if (isCurrent()) {
          updateAnswer((m) => (m.isStreaming ? { ...m, isStreaming: false } : m));
          streaming.current = false;
          setIsStreaming(false);
        }
        if (controller.current === request) controller.current = null;
      }
    },
    [changeInput, replaceMessages, shareToken],
  );

  return {
    session,
    messages,
    isLoadingSession,
    isLoadingMessages,
    isStreaming,
    error,
    suggestions,
    inputValue,
    setInputValue: changeInput,
    sendMessage,
    abortStreaming,
    retry,
  };
}
