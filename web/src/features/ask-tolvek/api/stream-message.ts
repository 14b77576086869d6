// POST /api/v1/global-chat/message/stream: sends a question and reads the answer as it is
// written. It uses the web view's own fetch with the identity provider's current token, so
// the answer streams in the desktop too (the host's HTTP client would buffer it).
import { config } from '../../../lib/config';
import { identityToken } from '../../../lib/chat/identity-token';
import {
  isObject,
  normalizeSourceRecordings,
  normalizeSourceSpeakers,
  normalizeSourceTags,
} from '../../../lib/chat/normalize';
import {
  fetchEventStream,
  readEventStream,
  StreamStalledError,
  type EventVerdict,
} from '../../../lib/event-stream/read-event-stream';
import {
  isTemporarySessionId,
  type ChatStreamError,
  type SourceRecording,
  type SourceSpeaker,
  type SourceTag,
  type ToolInvocation,
} from '../../../lib/chat/types';

export interface StreamFilters {
  dateFrom?: string;
  dateTo?: string;
}

export interface StreamSources {
  sources?: SourceRecording[];
  sourceTags?: SourceTag[];
  sourceSpeakers?: SourceSpeaker[];
}

export interface StreamCallbacks {
  onChunk(text: string): void;
  onSources(sources: StreamSources): void;
  onToolStarted(invocation: ToolInvocation): void;
  onToolFinished(invocation: ToolInvocation): void;
  onSessionLinked(sessionId: string): void;
  onTitleGenerated(sessionId: string, title: string): void;
  /** `truncated`: the body ended without saying the answer was complete. */
  onCompleted(result: { messageId?: string; truncated?: boolean }): void;
  onError(error: ChatStreamError): void;
}

export interface StreamRequest {
  message: string;
  sessionId?: string | null;
  filters?: StreamFilters;
  signal: AbortSignal;
}

export const STREAM_PATH = '/api/v1/global-chat/message/stream';
export const NOT_SIGNED_IN = 'You must be signed in to chat with Tolvek';

const currentToken = () => identityToken(NOT_SIGNED_IN);

export function streamBody(
  message: string,
  sessionId: string | null | undefined,
  filters?: StreamFilters,
) {
  const body: Record<string, unknown> = { message, language: 'English (US)' };
  if (sessionId && !isTemporarySessionId(sessionId)) body['sessionId'] = sessionId;
  if (filters && (filters.dateFrom || filters.dateTo)) body['filters'] = filters;
  return body;
}

/** The dispatcher of one answer's events; it counts what arrived so a short stream is completed. */
export function answerEventHandler(callbacks: StreamCallbacks) {
  let received = 0;
  let finished = false;
  const handle = (payload: unknown): EventVerdict => {
    if (!isObject(payload)) return 'continue';
    const text = (key: string) => (typeof payload[key] === 'string' ? payload[key] : undefined);
    switch (payload['type']) {
      case 'session': {
        const id = text('sessionId');
        if (id !== undefined) callbacks.onSessionLinked(id);
        return 'continue';
      }
      case 'title_generated': {
        const id = text('sessionId');
        const title = text('title');
        if (id !== undefined && title !== undefined) callbacks.onTitleGenerated(id, title);
        return 'continue';
      }
      case 'chunk': {
        const content = text('content');
        if (content === undefined) return 'continue';
        received += content.length;
        callbacks.onChunk(content);
        return 'continue';
      }
      case 'sources':
        callbacks.onSources({
          sources: normalizeSourceRecordings(payload['sources']),
          sourceTags: normalizeSourceTags(payload['sourceTags']),
          sourceSpeakers: normalizeSourceSpeakers(payload['sourceSpeakers']),
        });
        return 'continue';
      case 'tool_started':
        if (isObject(payload['invocation'])) callbacks.onToolStarted(payload['invocation']);
        return 'continue';
      case 'tool_finished':
        if (isObject(payload['invocation'])) callbacks.onToolFinished(payload['invocation']);
        return 'continue';
      case 'completed': {
        // The service may send the last words only in fullText.
        const fullText = text('fullText');
        if (fullText !== undefined && fullText.length > received) {
          const tail = fullText.slice(received);
          received = fullText.length;
          callbacks.onChunk(tail);
        }
        finished = true;
        callbacks.onCompleted({ messageId: text('messageId') });
        return 'stop';
      }
      case 'error': {
        const error: ChatStreamError = { message: text('error') ?? 'Something went wrong' };
        const code = text('errorCode');
        if (code !== undefined) error.code = code;
        if (typeof payload['limit'] === 'number') error.limit = payload['limit'];
        if (typeof payload['currentUsage'] === 'number')
          error.currentUsage = payload['currentUsage'];
        finished = true;
        callbacks.onError(error);
        return 'stop';
      }
      default:
        return 'continue';
    }
  };
  return { handle, finished: () => finished };
}

/**
 * Sends the question and calls back as the answer arrives. Resolves when the answer has
 * ended (or reading was aborted); rejects when the request fails or reading breaks.
 */
export async function streamMessage(
  request: StreamRequest,
  callbacks: StreamCallbacks,
): Promise<void> {
  const message = request.message.trim();
  if (message === '') throw new Error('Message cannot be empty');
  const token = await currentToken();
  const response = await fetchEventStream(`${config.serviceUrl}${STREAM_PATH}`, {
    method: 'POST',
    headers: {
      Authorization: `Bearer ${token}`,
      'Content-Type': 'application/json',
      Accept: 'text/event-stream',
    },
    body: JSON.stringify(streamBody(message, request.sessionId, request.filters)),
    signal: request.signal,
  }).catch((cause: unknown) => {
    // Headers that never come are a stream that went silent before its first event.
    if (cause instanceof StreamStalledError) callbacks.onError({ message: cause.message });
    throw cause;
  });
  if (!response.ok || !response.body) throw new Error('Streaming request failed');

  const answer = answerEventHandler(callbacks);
  let end;
  try {
    end = await readEventStream(response.body, answer.handle);
  } catch (cause) {
    callbacks.onError({
      message: cause instanceof Error ? cause.message : 'Streaming interrupted',
    });
    throw cause;
  }
  if (end === 'ended' && !answer.finished()) callbacks.onCompleted({ truncated: true });
}
