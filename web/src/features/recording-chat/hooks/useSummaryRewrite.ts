// A summary rewrite asked from the chat: sent as ephemeral (the service keeps nothing),
// collected whole, and handed over only when the service says it is complete. A rewrite
// that fails, is stopped or breaks off hands over nothing.
import { useCallback, useEffect, useRef, useState } from 'react';
import { isAbortError } from '../../../lib/event-stream/read-event-stream';
import { streamRecordingChat } from '../api/stream-recording-chat';

export interface SummaryRewriteCallbacks {
  onComplete: (request: string, text: string) => void;
  onFailed: (request: string) => void;
}

export function useSummaryRewrite(recordingId: string | undefined) {
  const [running, setRunning] = useState(false);
  const controller = useRef<AbortController | null>(null);

  // A rewrite belongs to the recording it was asked for.
  useEffect(() => () => controller.current?.abort(), [recordingId]);

  const start = useCallback(
    async (request: string, question: string, callbacks: SummaryRewriteCallbacks) => {
      if (!recordingId) return;
      controller.current?.abort();
      const own = new AbortController();
      controller.current = own;
      setRunning(true);
      let collected = '';
      let delivered = false;
      try {
        await streamRecordingChat(
          { recordingId, message: question, ephemeral: true, signal: own.signal },
          {
            onChunk: (chunk) => {
              collected += chunk;
            },
            onCompleted: ({ truncated }) => {
              if (truncated || own.signal.aborted || collected.trim() === '') return;
              delivered = true;
              callbacks.onComplete(request, collected);
            },
            onError: ({ message }) => console.error('Rewrite streaming error:', message),
          },
        );
      } catch (cause) {
        if (!isAbortError(cause)) console.error('Rewrite error:', cause);
      } finally {
        // A newer rewrite that took over reports for itself.
        if (controller.current === own) {
          controller.current = null;
          setRunning(false);
          if (!delivered) callbacks.onFailed(request);
        }
      }
    },
    [recordingId],
  );

  const stop = useCallback(() => controller.current?.abort(), []);

  return { running, start, stop };
}
