// The chat about one recording: its session on the service and its messages. A shared
// recording's chat has no session; its messages live in the visitor's browser.
import { isObject } from '../../../lib/chat/normalize';
import type { ChatRole } from '../../../lib/chat/types';

export interface RecordingChatSession {
  id: string;
  userId: string;
  recordingId: string;
  title: string | null;
  lastMessageAt: Date;
  createdAt: Date;
  updatedAt: Date;
}

export interface RecordingChatMessage {
  id: string;
  sessionId: string;
  role: ChatRole;
  content: string;
  error?: string;
  createdAt: Date;
  updatedAt: Date;
  /** Local only: the answer is still being written. */
  isStreaming?: boolean;
}

const text = (value: unknown): string | undefined =>
  typeof value === 'string' ? value : undefined;

/** A service time; absent or unreadable reads as now. */
function timeOf(value: unknown): Date {
  const parsed = typeof value === 'string' || typeof value === 'number' ? new Date(value) : null;
  return parsed && !Number.isNaN(parsed.getTime()) ? parsed : new Date();
}

export function normalizeRecordingChatSession(raw: unknown): RecordingChatSession | undefined {
  if (!isObject(raw) || !text(raw['id'])) return undefined;
  return {
    id: String(raw['id']),
    userId: text(raw['userId']) ?? '',
    recordingId: text(raw['recordingId']) ?? '',
    title: text(raw['title']) ?? null,
    lastMessageAt: timeOf(raw['lastMessageAt']),
    createdAt: timeOf(raw['createdAt']),
    updatedAt: timeOf(raw['updatedAt']),
  };
}

export function normalizeRecordingChatMessage(raw: unknown): RecordingChatMessage | undefined {
  if (!isObject(raw) || !text(raw['id'])) return undefined;
  const message: RecordingChatMessage = {
    id: String(raw['id']),
    sessionId: text(raw['sessionId']) ?? '',
    role: raw['role'] === 'user' ? 'user' : 'assistant',
    content: text(raw['content']) ?? '',
    createdAt: timeOf(raw['createdAt']),
    updatedAt: timeOf(raw['updatedAt']),
  };
  const error = text(raw['error']);
  if (error) message.error = error;
  return message;
}

export function normalizeRecordingChatMessages(value: unknown): RecordingChatMessage[] {
  if (!Array.isArray(value)) return [];
  return value.flatMap((raw) => normalizeRecordingChatMessage(raw) ?? []);
}
