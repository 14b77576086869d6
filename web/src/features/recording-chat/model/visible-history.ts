// A session's history as the chat shows it: oldest first, without the questions that
// rewrote the summary (they were sent before rewrites became ephemeral) nor their answers.
import type { RecordingChatMessage } from './types';

export const REWRITE_MARKER = 'Rewrite the summary directly';

export function visibleHistory(messages: RecordingChatMessage[]): RecordingChatMessage[] {
  const sorted = [...messages].sort((a, b) => a.createdAt.getTime() - b.createdAt.getTime());
  const shown: RecordingChatMessage[] = [];
  let afterRewrite = false;
  for (const message of sorted) {
    const isRewrite = message.role === 'user' && message.content.includes(REWRITE_MARKER);
    // The answer that directly follows a rewrite question goes with it.
    if (!isRewrite && !(afterRewrite && message.role === 'assistant')) shown.push(message);
    afterRewrite = isRewrite;
  }
  return shown;
}
