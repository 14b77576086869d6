// The assistant chat's state as the screens that show or drive it see it. The provider
// lives with the assistant page; the command palette reads the same context.
import { createContext, useContext } from 'react';
import type { AskMessage, AskSession, ChatStreamError, MessageFeedback } from './types';

export type DateFilter =
  'today' | 'last_week' | 'last_month' | 'last_3_months' | 'last_year' | 'all_time';

export interface AskTolvekContextValue {
  sessions: AskSession[];
  sessionsLoading: boolean;
  sessionsError: string | null;
  creatingSession: boolean;
  deletingSessionId: string | null;
  sessionsHasMore: boolean;
  loadingMoreSessions: boolean;
  activeSessionId: string | null;
  messages: AskMessage[];
  messagesLoading: boolean;
  isStreaming: boolean;
  tokenLimitError: ChatStreamError | null;
  inputValue: string;
  setInputValue: (value: string) => void;
  dateFilter: DateFilter;
  setDateFilter: (filter: DateFilter) => void;
  setActiveSessionId: (id: string | null) => void;
  initializeIfNeeded: () => void;
  refreshSessions: () => void;
  retryLoadSessions: () => void;
  loadMoreSessions: () => void;
  handleStartNewSession: () => void;
  handleSendMessage: (text?: string) => Promise<void>;
  abortStreaming: () => void;
  /** Asks a failed answer's question again (an answer marked `retryable`). */
  retryAnswer: (answerId: string) => void;
  handleDeleteSession: (id: string) => Promise<void>;
  handleRenameSession: (id: string, title: string) => Promise<boolean>;
  handleMessageFeedback: (messageId: string, feedback: MessageFeedback) => Promise<void>;
  resetAllState: () => void;
}

export const AskTolvekContext = createContext<AskTolvekContextValue | null>(null);

export function useAskTolvekContext(): AskTolvekContextValue {
  const value = useContext(AskTolvekContext);
  if (!value) throw new Error('useAskTolvekContext must be used within an AskTolvekProvider');
  return value;
}
