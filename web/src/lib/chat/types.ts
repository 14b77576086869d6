// The assistant chat's records: conversations, their messages and what an answer drew on.
// The assistant page and the command palette both read them.

export type ChatRole = 'user' | 'assistant';
export type MessageFeedback = 'thumbs_up' | 'thumbs_down' | null;

export interface AskSession {
  /** The service's id; "session-" and a time in ms while not yet linked to one. */
  id: string;
  title: string;
  createdAt: string;
  updatedAt: string;
  lastMessageAt: string | null;
  lastMessagePreview: string | null;
  lastMessageRole: ChatRole | null;
  messageCount?: number;
}

export interface SourceRecording {
  recordingId: string;
  title: string;
  relevanceScore: number;
  snippet: string;
  date: string;
  speakers: string | null;
  /** The recording's artwork as the service stores it. */
  gradientData?: Record<string, unknown>;
}

export interface SourceTag {
  tagId: string;
  name: string;
  color: string | null;
}

export interface SourceSpeaker {
  speakerId: string;
  name: string;
}

export interface ToolInvocation {
  toolId?: string;
  toolName?: string;
  arguments?: Record<string, unknown>;
  status?: string;
  result?: unknown;
  startTime?: string;
  endTime?: string;
  duration?: number;
}

export interface ToolResults {
  invocations: ToolInvocation[];
  results: unknown[];
}

export interface AskMessage {
  /** The service's id; "user-" / "assistant-" and a time in ms until the service names it. */
  id: string;
  sessionId: string;
  role: ChatRole;
  content: string;
  createdAt?: string;
  updatedAt?: string;
  error?: string;
  /** The answer never came (the request failed): the question may be asked again. */
  retryable?: boolean;
  feedback?: MessageFeedback;
  sourceRecordings?: SourceRecording[];
  sourceTags?: SourceTag[];
  sourceSpeakers?: SourceSpeaker[];
  toolsUsed?: string[];
  toolResults?: ToolResults;
  toolCalls?: unknown[];
  toolCallId?: string;
  /** Local only: the answer is still being written. */
  isStreaming?: boolean;
}

export interface ChatStreamError {
  code?: string;
  message: string;
  limit?: number;
  currentUsage?: number;
}

export const TOKEN_LIMIT_EXCEEDED = 'TOKEN_LIMIT_EXCEEDED';
export const TEMPORARY_SESSION_PREFIX = 'session-';

/** True for a conversation that the service has not named yet. */
export function isTemporarySessionId(id: string | null | undefined): boolean {
  return typeof id === 'string' && id.startsWith(TEMPORARY_SESSION_PREFIX);
}

/** True for a message the service has named (feedback needs that id). */
export function hasServiceId(message: Pick<AskMessage, 'id'>): boolean {
  return message.id !== '' && !/^(user|assistant)-\d+$/.test(message.id);
}
