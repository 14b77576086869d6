// Reads a Server-Sent Events body as JSON payloads. Both chats stream their answers this
// way; each gives its own meaning to the payloads. No reconnection, no resumption: an
// answer is one request.

/** What a handler tells the reader after an event: go on, or stop reading. */
export type EventVerdict = 'continue' | 'stop';

/** A stream that sends nothing (not even a comment) for this long has stalled. */
export const STREAM_SILENCE_MS = 45_000;

export class StreamStalledError extends Error {
  constructor() {
    super('The service stopped answering. Please try again.');
    this.name = 'StreamStalledError';
  }
}

/**
 * Sends a request for an event stream. A response whose headers do not come within
 * `silenceMs` has stalled as a silent stream has: the request is aborted and a
 * `StreamStalledError` thrown. The caller's signal aborts the request and, later, its body.
 */
export async function fetchEventStream(
  url: string,
  init: RequestInit,
  silenceMs = STREAM_SILENCE_MS,
): Promise<Response> {
  const request = new AbortController();
  const outer = init.signal;
  if (outer?.aborted) request.abort(outer.reason);
  else outer?.addEventListener('abort', () => request.abort(outer.reason), { once: true });
  let stalled = false;
  const timer = setTimeout(() => {
    stalled = true;
    request.abort();
  }, silenceMs);
  try {
    return await fetch(url, { ...init, signal: request.signal });
  } catch (cause) {
    if (stalled) throw new StreamStalledError();
    throw cause;
  } finally {
    clearTimeout(timer);
  }
}

/** How the reading ended: the handler stopped it, the body ended, or the caller aborted. */
export type StreamEnd = 'stopped' | 'ended' | 'aborted';

export function isAbortError(cause: unknown): boolean {
  return (
    typeof cause === 'object' && cause !== null && 'name' in cause && cause.name === 'AbortError'
  );
}

/** The payload of one event's lines: its "data:" lines joined, or undefined for no event. */
function payloadOf(lines: string[]): string | undefined {
  const data = lines
    .filter((line) => line.startsWith('data:'))
    .map((line) => line.slice('data:'.length))
    .join('\n')
    .trim();
  return data === '' ? undefined : data;
}

/**
 * One read of a stream's body that waits at most `silenceMs`: a stalled connection would
 * otherwise keep its reader waiting for ever. Silence throws a `StreamStalledError`.
 */
export function readWithin(
  reader: ReadableStreamDefaultReader<Uint8Array>,
  silenceMs: number,
): Promise<ReadableStreamReadResult<Uint8Array>> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const silence = new Promise<never>((_, reject) => {
    timer = setTimeout(() => reject(new StreamStalledError()), silenceMs);
  });
  return Promise.race([reader.read(), silence]).finally(() => clearTimeout(timer));
}

/**
 * Feeds each event's JSON payload to `onEvent` in order. An abort (of the signal that made
 * the request) ends reading quietly with 'aborted'; silence longer than `silenceMs` throws a
 * `StreamStalledError`, and any other read failure is thrown.
 */
export async function readEventStream(
  body: ReadableStream<Uint8Array>,
  onEvent: (payload: unknown) => EventVerdict,
  silenceMs = STREAM_SILENCE_MS,
): Promise<StreamEnd> {
  const reader = body.getReader();
  const read = () => readWithin(reader, silenceMs);
  const decoder = new TextDecoder('utf-8');
  let pending = '';
  let lines: string[] = [];

  // True when the handler asked to stop.
  const endEvent = (): boolean => {
    const text = payloadOf(lines);
    lines = [];
    if (text === undefined) return false;
    let payload: unknown;
    try {
      payload = JSON.parse(text);
    } catch (cause) {
      console.warn('Failed to parse SSE payload:', cause);
      return false;
    }
    return onEvent(payload) === 'stop';
  };

  // True when the handler asked to stop.
  const takeLine = (raw: string): boolean => {
    const line = raw.trim();
    if (line === '') return endEvent();
    if (!line.startsWith(':')) lines.push(line);
    return false;
  };

  // True when the handler asked to stop.
  const takeText = (text: string): boolean => {
    pending += text;
    let newline: number;
    while ((newline = pending.indexOf('\n')) !== -1) {
      // A CR before the LF goes with the trim.
      const line = pending.slice(0, newline);
      pending = pending.slice(newline + 1);
      if (takeLine(line)) return true;
    }
    return false;
  };

  try {
    for (;;) {
      const { done, value } = await read();
      if (done) break;
      if (takeText(decoder.decode(value, { stream: true }))) return 'stopped';
    }
    if (takeText(decoder.decode())) return 'stopped';
    // The last line and event need no terminator.
    if (pending !== '' && takeLine(pending)) return 'stopped';
    pending = '';
    if (endEvent()) return 'stopped';
    return 'ended';
  } catch (cause) {
    if (isAbortError(cause)) return 'aborted';
    throw cause;
  } finally {
    // Stopping early leaves the body unread: cancelling frees the connection.
    reader.cancel().catch(() => {});
    reader.releaseLock();
  }
}
