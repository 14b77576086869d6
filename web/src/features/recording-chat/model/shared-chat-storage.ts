// A shared recording's chat, kept only in the visitor's browser under one key per link and
// recording. Storage that fails or holds something unreadable reads as an empty chat.
import type { RecordingChatMessage } from './types';
import { normalizeRecordingChatMessages } from './types';

export const SHARED_CHAT_KEY_PREFIX = 'tolvek_ephemeral_chat_';

export const sharedChatKey = (shareToken: string, recordingId: string) =>
  `${SHARED_CHAT_KEY_PREFIX}${shareToken}_${recordingId}`;

export function loadSharedChat(shareToken: string, recordingId: string): RecordingChatMessage[] {
  try {
    const text = localStorage.getItem(sharedChatKey(shareToken, recordingId));
    return text ? normalizeRecordingChatMessages(JSON.parse(text)) : [];
  } catch {
    return [];
  }
}

/** Writes the finished messages; one still being written is left out. */
export function saveSharedChat(
  shareToken: string,
  recordingId: string,
  messages: RecordingChatMessage[],
): void {
  const finished = messages
    .filter((message) => !message.isStreaming)
    .map((message) => ({
      id: message.id,
      sessionId: message.sessionId,
      role: message.role,
      content: message.content,
      ...(message.error ? { error: message.error } : {}),
      createdAt: message.createdAt.toISOString(),
      updatedAt: message.updatedAt.toISOString(),
    }));
  try {
    localStorage.setItem(sharedChatKey(shareToken, recordingId), JSON.stringify(finished));
  } catch {
    // A full or blocked storage costs only the chat's memory of this answer.
  }
}
