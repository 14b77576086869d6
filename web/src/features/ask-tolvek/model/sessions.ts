// Pure changes to the list of conversations and to one conversation's messages.
import {
  isTemporarySessionId,
  type AskMessage,
  type AskSession,
  type ToolInvocation,
  type ToolResults,
} from '../../../lib/chat/types';

const time = (text: string | null | undefined): number => {
  const value = text ? Date.parse(text) : NaN;
  return Number.isNaN(value) ? 0 : value;
};

/** The time a conversation sorts by: its last message, else its update, else its creation. */
export function sessionSortTime(session: AskSession): number {
  return time(session.lastMessageAt || session.updatedAt || session.createdAt);
}

export function sortSessions(sessions: AskSession[]): AskSession[] {
  return [...sessions].sort((a, b) => sessionSortTime(b) - sessionSortTime(a));
}

export function updateSession(
  sessions: AskSession[],
  id: string,
  change: Partial<AskSession>,
): AskSession[] {
  return sessions.map((session) => (session.id === id ? { ...session, ...change } : session));
}

/** The session moved to the front (added when new). */
export function toFront(sessions: AskSession[], session: AskSession): AskSession[] {
  return [session, ...sessions.filter((s) => s.id !== session.id)];
}

/** Appends the sessions not yet in the list. */
export function appendNew(sessions: AskSession[], page: AskSession[]): AskSession[] {
  const known = new Set(sessions.map((s) => s.id));
  return [...sessions, ...page.filter((s) => !known.has(s.id))];
}

export function updateMessage(
  messages: AskMessage[],
  id: string,
  change: (message: AskMessage) => Partial<AskMessage>,
): AskMessage[] {
  return messages.map((message) =>
    message.id === id ? { ...message, ...change(message) } : message,
  );
}

/** An invocation merged field by field into the one with its toolId, else appended. */
export function mergeInvocation(
  current: ToolResults | undefined,
  invocation: ToolInvocation,
): ToolResults {
  const invocations = [...(current?.invocations ?? [])];
  const results = [...(current?.results ?? [])];
  const index = invocation.toolId
    ? invocations.findIndex((i) => i.toolId === invocation.toolId)
    : -1;
  if (index >= 0) invocations[index] = { ...invocations[index], ...invocation };
  else invocations.push(invocation);
  if (invocation.result !== undefined) results.push(invocation.result);
  return { invocations, results };
}

export const preview = (text: string) => text.slice(0, 200);

/** The session that takes over when `removed` goes: the newest update, else creation. */
export function successorOf(sessions: AskSession[]): AskSession | undefined {
  return sessions
    .filter((session) => !isTemporarySessionId(session.id))
    .sort((a, b) => time(b.updatedAt || b.createdAt) - time(a.updatedAt || a.createdAt))[0];
}

/** What its messages tell of a conversation the list has not brought yet. */
export function sessionOfMessages(id: string, messages: AskMessage[]): AskSession {
  const times = messages
    .map((m) => m.createdAt ?? m.updatedAt)
    .filter((t): t is string => typeof t === 'string' && t !== '');
  const createdAt = times[0] ?? new Date().toISOString();
  const last = messages[messages.length - 1];
  return {
    id,
    title: 'New Chat',
    createdAt,
    updatedAt: times[times.length - 1] ?? createdAt,
    lastMessageAt: times[times.length - 1] ?? null,
    lastMessagePreview: last ? preview(last.content) : null,
    lastMessageRole: last?.role ?? null,
  };
}
