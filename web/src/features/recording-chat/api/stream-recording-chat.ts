// POST /api/v1/chat/message/stream: a question about one recording, answered as it is
// written. A summary rewrite goes as ephemeral: the service answers but keeps nothing.
import { config } from '../../../lib/config';
import { identityToken } from '../../../lib/chat/identity-token';
import { isObject } from '../../../lib/chat/normalize';
import { EMPTY_ANSWER, streamFailure } from '../../../lib/chat/stream-failure';
import {
  fetchEventStream,
  readEventStream,
  StreamStalledError,
  type EventVerdict,
} from '../../../lib/event-stream/read-event-stream';
import { streamEventError, type RecordingStreamCallbacks } from './stream-callbacks';

export const RECORDING_STREAM_PATH = '/api/v1/chat/message/stream';

export interface RecordingStreamRequest {
  recordingId: string;
  message: string;
  sessionId?: string;
  ephemeral?: boolean;
  signal: AbortSignal;
}

/**
 * Resolves when the answer has ended or reading was aborted; rejects when the request fails
 * or reading breaks (after telling onError).
 */
export async function streamRecordingChat(
  request: RecordingStreamRequest,
  callbacks: RecordingStreamCallbacks,
): Promise<void> {
  const message = request.message.trim();
  if (message === '') throw new Error('Message cannot be empty');
  const token = await identityToken('You must be signed in to chat about this recording');
  const body: Record<string, unknown> = {
    recordingId: request.recordingId,
    message,
    language: 'English (US)',
  };
  if (request.sessionId) body['sessionId'] = request.sessionId;
  if (request.ephemeral) body['ephemeral'] = true;
  const response = await fetchEventStream(`${config.serviceUrl}${RECORDING_STREAM_PATH}`, {
    method: 'POST',
    headers: {
      Authorization: `Bearer ${token}`,
      'Content-Type': 'application/json',
      Accept: 'text/event-stream',
    },
    body: JSON.stringify(body),
    signal: request.signal,
  }).catch((cause: unknown) => {
    // Headers that never come are a stream that went silent before its first event.
    if (cause instanceof StreamStalledError) callbacks.onError({ message: cause.message });
    throw cause;
  });
  if (!response.ok || !response.body) throw await streamFailure(response);

  let finished = false;
  let received = false;
  const handle = (payload: unknown): EventVerdict => {
    if (!isObject(payload)) return 'continue';
    switch (payload['type']) {
      case 'chunk':
        if (typeof payload['content'] === 'string' && payload['content'] !== '') {
          received = true;
          callbacks.onChunk(payload['content']);
        }
        return 'continue';
      case 'completed':
        finished = true;
        callbacks.onCompleted({
          messageId: typeof payload['messageId'] === 'string' ? payload['messageId'] : undefined,
        });
        return 'stop';
      case 'error':
        finished = true;
        callbacks.onError(streamEventError(payload));
        return 'stop';
      default:
        return 'continue';
    }
  };
  let end;
  try {
    end = await readEventStream(response.body, handle);
  } catch (cause) {
    callbacks.onError({
      message: cause instanceof Error ? cause.message : 'Streaming interrupted',
    });
    throw cause;
  }
  // A body that ends without "completed" completes the answer only when some text arrived.
  if (end !== 'ended' || finished) return;
  if (received) callbacks.onCompleted({ truncated: true });
  else callbacks.onError({ message: EMPTY_ANSWER });
}
