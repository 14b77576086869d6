// The shared chat's event stream, read line by line: only "data: " lines count, each on
// its own. The answer's id comes first in a "message_id" event. A body that ends without
// "completed" completes the answer only when some text arrived: an empty answer is an error.
// A stream silent for longer than `silenceMs` throws a `StreamStalledError`.
import { isObject } from '../../../lib/chat/normalize';
import { readWithin, STREAM_SILENCE_MS } from '../../../lib/event-stream/read-event-stream';
import { EMPTY_ANSWER } from '../../../lib/chat/stream-failure';
import { streamEventError, type RecordingStreamCallbacks } from '../api/stream-callbacks';

export { EMPTY_ANSWER };

export async function readSharedEvents(
  body: ReadableStream<Uint8Array>,
  callbacks: RecordingStreamCallbacks,
  silenceMs = STREAM_SILENCE_MS,
): Promise<void> {
  const reader = body.getReader();
  const decoder = new TextDecoder('utf-8');
  let pending = '';
  let messageId: string | undefined;
  let received = '';

  // True when the answer has ended.
  const takeLine = (line: string): boolean => {
    if (line.trim() === '' || line.startsWith(':') || !line.startsWith('data: ')) return false;
    const text = line.slice('data: '.length);
    if (text.trim() === '') return false;
    let payload: unknown;
    try {
      payload = JSON.parse(text);
    } catch {
      console.debug('Skipping non-JSON SSE line:', line);
      return false;
    }
    if (!isObject(payload)) return false;
    switch (payload['type']) {
      case 'message_id':
        if (typeof payload['messageId'] === 'string') messageId = payload['messageId'];
        return false;
      case 'chunk': {
        const content = payload['content'];
        if (typeof content === 'string' && content !== '') {
          received += content;
          callbacks.onChunk(content);
        }
        return false;
      }
      case 'completed':
        callbacks.onCompleted({ messageId });
        return true;
      case 'error':
        callbacks.onError(streamEventError(payload));
        return true;
      default:
        return false;
    }
  };

  try {
    for (;;) {
      const { done, value } = await readWithin(reader, silenceMs);
      const text = done ? decoder.decode() : decoder.decode(value, { stream: true });
      pending += text;
      const lines = pending.split('\n');
      pending = done ? '' : (lines.pop() ?? '');
      for (const line of lines) if (takeLine(line.replace(/\r$/, ''))) return;
      if (done) break;
    }
    if (received !== '') callbacks.onCompleted({ messageId, truncated: true });
    else callbacks.onError({ message: EMPTY_ANSWER });
  } finally {
    reader.cancel().catch(() => {});
    reader.releaseLock();
  }
}
