// A session's history as the chat shows it: oldest first, without the questions that
// rewrote the summary (they were sent before rewrites became ephemeral) nor their answers.
import type { RecordingChatMessage } from './types';

export const REWRITE_MARKER = 'Rewrite the summary directly';

export function visibleHistory(messages: RecordingChatMessage[]): RecordingChatMessage[] {
  const sorted = [...messages].sort((a, b) => a.createdAt.getTime() - b.createdAt.getTime());
  const shown: RecordingChatMessage[] = [];
  for (let i = 0; i < sorted.length; i++) {
    const message = sorted[i];
    if (message.role === 'user' && message.content.includes(REWRITE_MARKER)) {
      if (sorted[i + 1]?.role === 'assistant') i++;
      continue;
    }
    shown.push(message);
  }
  return shown;
}
