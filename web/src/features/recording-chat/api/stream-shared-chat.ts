// POST /api/v1/chat/ephemeral/message/stream/shared: a visitor's question about a shared
// recording. No token: the share link lets the question in, and the visitor's earlier
// exchange goes along as history because the service keeps none of it.
import { config } from '../../../lib/config';
import {
  fetchEventStream,
  isAbortError,
  StreamStalledError,
} from '../../../lib/event-stream/read-event-stream';
import { streamFailure } from '../../../lib/chat/stream-failure';
import type { ChatRole } from '../../../lib/chat/types';
import { readSharedEvents } from '../model/shared-event-reader';
import type { RecordingStreamCallbacks } from './stream-callbacks';

export const SHARED_STREAM_PATH = '/api/v1/chat/ephemeral/message/stream/shared';

export interface SharedStreamRequest {
  recordingId: string;
  message: string;
  shareToken: string;
  history: { role: ChatRole; content: string }[];
  signal: AbortSignal;
}

export async function streamSharedChat(
  request: SharedStreamRequest,
  callbacks: RecordingStreamCallbacks,
): Promise<void> {
  const message = request.message.trim();
  if (message === '') throw new Error('Message cannot be empty');
  const response = await fetchEventStream(`${config.serviceUrl}${SHARED_STREAM_PATH}`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({
      recordingId: request.recordingId,
      message,
      shareToken: request.shareToken,
      history: request.history,
      language: 'English (US)',
    }),
    signal: request.signal,
  }).catch((cause: unknown) => {
    // Headers that never come are a stream that went silent before its first event.
    if (cause instanceof StreamStalledError) callbacks.onError({ message: cause.message });
    throw cause;
  });
  if (!response.ok || !response.body) throw await streamFailure(response);
  try {
    await readSharedEvents(response.body, callbacks);
  } catch (cause) {
    if (isAbortError(cause)) return;
    callbacks.onError({
      message: cause instanceof Error ? cause.message : 'Streaming interrupted',
    });
    throw cause;
  }
}
