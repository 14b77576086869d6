// The assistant chat's state for the whole window: the conversations (cache first, then
// the service), the open conversation and the answer being written. It sits around every
// route so an answer keeps streaming while the user is elsewhere. Each job lives in a hook
// of its own under provider/; they share the state and writes of useChatCore.
import { useCallback, useEffect, useMemo, type ReactNode } from 'react';
import { analytics } from '../../../lib/analytics/analytics';
import { AnalyticsEvents } from '../../../lib/analytics/events';
import {
  AskTolvekContext,
  type AskTolvekContextValue,
  type DateFilter,
} from '../../../lib/chat/ask-tolvek-context';
import { InPageEvents, onInPage } from '../../../lib/in-page-events';
import { useChatCore } from '../provider/useChatCore';
import { useConversationActions } from '../provider/useConversationActions';
import { useOpenConversation } from '../provider/useOpenConversation';
import { useSendMessage } from '../provider/useSendMessage';
import { useSessionList } from '../provider/useSessionList';

export { LOAD_SESSIONS_ERROR } from '../provider/useSessionList';

export function AskTolvekProvider({ children }: { children: ReactNode }) {
  const { state, core } = useChatCore();
  const list = useSessionList(core);
  const conversation = useOpenConversation(core);
  const sending = useSendMessage(core, state.inputValue);
  const actions = useConversationActions(core, conversation);
  const { chatRef, resetAllState, update } = core;

  const setDateFilter = useCallback(
    (filter: DateFilter) => {
      if (filter !== chatRef.current.dateFilter) {
        analytics.trackAskTolvek(AnalyticsEvents.ASK_TOLVEK_DATE_FILTER_CHANGED, {
          date_filter: filter,
        });
      }
      chatRef.current.dateFilter = filter;
      update({ dateFilter: filter });
    },
    [chatRef, update],
  );
  const setInputValue = useCallback((value: string) => update({ inputValue: value }), [update]);

  useEffect(() => onInPage(InPageEvents.AUTH_LOGOUT, resetAllState), [resetAllState]);
  useEffect(() => () => chatRef.current.controller?.abort(), [chatRef]);

  const { initializeIfNeeded, refreshSessions, retryLoadSessions, loadMoreSessions } = list;
  const { setActiveSessionId, handleStartNewSession } = conversation;
  const { handleSendMessage, abortStreaming, retryAnswer } = sending;
  const { handleDeleteSession, handleRenameSession, handleMessageFeedback } = actions;
  const value = useMemo<AskTolvekContextValue>(
    () => ({
      ...state,
      creatingSession: false,
      setInputValue,
      setDateFilter,
      setActiveSessionId,
      initializeIfNeeded,
      refreshSessions,
      retryLoadSessions,
      loadMoreSessions,
      handleStartNewSession,
      handleSendMessage,
      abortStreaming,
      retryAnswer,
      handleDeleteSession,
      handleRenameSession,
      handleMessageFeedback,
      resetAllState,
    }),
    [
      state,
      setInputValue,
      setDateFilter,
      setActiveSessionId,
      initializeIfNeeded,
      refreshSessions,
      retryLoadSessions,
      loadMoreSessions,
      handleStartNewSession,
      handleSendMessage,
      abortStreaming,
      retryAnswer,
      handleDeleteSession,
      handleRenameSession,
      handleMessageFeedback,
      resetAllState,
    ],
  );

  return <AskTolvekContext.Provider value={value}>{children}</AskTolvekContext.Provider>;
}
