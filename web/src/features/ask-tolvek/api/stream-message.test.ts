// @vitest-environment node
import { afterEach, beforeEach, describe, expect, it, vi, type Mock } from 'vitest';
import { setIdentityProvider } from '../../../lib/identity';
import { createFakeIdentity, identityUser } from '../../../test/fake-identity';
import { STREAM_SILENCE_MS, StreamStalledError } from '../../../lib/event-stream/read-event-stream';
import { streamMessage, type StreamCallbacks } from './stream-message';

function sse(...events: unknown[]): string {
  return events.map((event) => `data: ${JSON.stringify(event)}\n\n`).join('');
}

function recorder() {
  const calls: [string, ...unknown[]][] = [];
  const callbacks = new Proxy({} as StreamCallbacks, {
    get:
      (_target, name: string) =>
      (...args: unknown[]) =>
        calls.push([name, ...args]),
  });
  return { calls, callbacks };
}

let fetchMock: Mock<typeof fetch>;

function answerWith(body: string | null, status = 200) {
  fetchMock.mockResolvedValue(new Response(body, { status }));
}

beforeEach(() => {
  setIdentityProvider(createFakeIdentity(identityUser('ada')).provider);
  fetchMock = vi.fn();
  vi.stubGlobal('fetch', fetchMock);
});
afterEach(() => vi.unstubAllGlobals());

const send = (callbacks: StreamCallbacks, message = ' Hi ', sessionId?: string | null) =>
  streamMessage({ message, sessionId, signal: new AbortController().signal }, callbacks);

describe('streamMessage', () => {
  it('sends the trimmed question with the token, a real session id and the filters only when set', async () => {
    answerWith(sse({ type: 'completed', messageId: 'm1' }));
    const { callbacks } = recorder();
    await send(callbacks, '  What did we decide? ', 'abc');
    await send(callbacks, 'Hi', 'session-1700000000000');
    await streamMessage(
      {
        message: 'Hi',
        filters: { dateFrom: '2025-01-01T00:00:00Z' },
        signal: new AbortController().signal,
      },
      callbacks,
    );
    const bodies = fetchMock.mock.calls.map(
      ([, init]) => JSON.parse((init as RequestInit).body as string) as unknown,
    );
    expect(bodies).toEqual([
      { message: 'What did we decide?', language: 'English (US)', sessionId: 'abc' },
      { message: 'Hi', language: 'English (US)' },
      { message: 'Hi', language: 'English (US)', filters: { dateFrom: '2025-01-01T00:00:00Z' } },
    ]);
    const [url, init] = fetchMock.mock.calls[0] as [string, RequestInit];
    expect(url).toMatch(/\/api\/v1\/global-chat\/message\/stream$/);
    expect(init.headers).toMatchObject({
      Authorization: 'Bearer token-of-ada',
      Accept: 'text/event-stream',
      'Content-Type': 'application/json',
    });
  });

  it('delivers the tail only in fullText, then completes', async () => {
    answerWith(
      sse(
        { type: 'connected' },
        { type: 'session', sessionId: 's1' },
        { type: 'chunk', content: 'Hel' },
        { type: 'chunk', content: 'lo' },
        { type: 'completed', messageId: 'm1', fullText: 'Hello world' },
      ),
    );
    const { calls, callbacks } = recorder();
    await send(callbacks);
    expect(calls).toEqual([
      ['onSessionLinked', 's1'],
      ['onChunk', 'Hel'],
      ['onChunk', 'lo'],
      ['onChunk', ' world'],
      ['onCompleted', { messageId: 'm1' }],
    ]);
  });

  it('marks an answer cut short when no "completed" arrives; an error event ends the answer', async () => {
    answerWith(sse({ type: 'chunk', content: 'Partial' }));
    const first = recorder();
    await send(first.callbacks);
    expect(first.calls).toEqual([
      ['onChunk', 'Partial'],
      ['onCompleted', { truncated: true }],
    ]);

    answerWith(
      sse(
        {
          type: 'error',
          errorCode: 'TOKEN_LIMIT_EXCEEDED',
          error: 'Too long',
          limit: 10,
          currentUsage: 11,
        },
        { type: 'chunk', content: 'never' },
      ),
    );
    const second = recorder();
    await send(second.callbacks);
    expect(second.calls).toEqual([
      [
        'onError',
        { code: 'TOKEN_LIMIT_EXCEEDED', message: 'Too long', limit: 10, currentUsage: 11 },
      ],
    ]);
  });

  it('normalises sources and passes tool invocations that are objects', async () => {
    answerWith(
      sse(
        {
          type: 'sources',
          sources: [{ id: 'r1', title: 'Standup', gradient_data: { a: 1 } }, { id: 'r2' }, 'x'],
          sourceTags: [{ id: 't1', tagName: 'Work' }],
        },
        { type: 'tool_started', invocation: { toolId: 't', toolName: 'web_search' } },
        { type: 'tool_finished', invocation: 'nope' },
        { type: 'title_generated', sessionId: 's1', title: 'Plans' },
        { type: 'completed' },
      ),
    );
    const { calls, callbacks } = recorder();
    await send(callbacks);
    expect(calls).toEqual([
      [
        'onSources',
        {
          sources: [
            expect.objectContaining({
              recordingId: 'r1',
              title: 'Standup',
              relevanceScore: 0,
              snippet: '',
              gradientData: { a: 1 },
            }),
          ],
          sourceTags: [{ tagId: 't1', name: 'Work', color: null }],
          sourceSpeakers: undefined,
        },
      ],
      ['onToolStarted', { toolId: 't', toolName: 'web_search' }],
      ['onTitleGenerated', 's1', 'Plans'],
      ['onCompleted', {}],
    ]);
  });

  it('fails before sending, on a failed status and on a broken read', async () => {
    const { calls, callbacks } = recorder();
    await expect(send(callbacks, '   ')).rejects.toThrow('Message cannot be empty');
    expect(fetchMock).not.toHaveBeenCalled();

    answerWith('{"error":"boom"}', 500);
    await expect(send(callbacks)).rejects.toThrow('Streaming request failed');

    setIdentityProvider(createFakeIdentity(null).provider);
    await expect(send(callbacks)).rejects.toThrow('You must be signed in to chat with Tolvek');
    setIdentityProvider(createFakeIdentity(identityUser('ada')).provider);

    const broken = new ReadableStream<Uint8Array>({
      pull: (controller) => controller.error(new TypeError('network error')),
    });
    fetchMock.mockResolvedValue(new Response(broken));
    await expect(send(callbacks)).rejects.toThrow('network error');
    expect(calls).toEqual([['onError', { message: 'network error' }]]);
  });

  it('gives up when the response headers never come, with the message of a silent stream', async () => {
    vi.useFakeTimers();
    try {
      let signal: AbortSignal | undefined;
      fetchMock.mockImplementation(
        (_url, init) =>
          new Promise((_resolve, reject) => {
            signal = init?.signal ?? undefined;
            signal?.addEventListener('abort', () =>
              reject(new DOMException('The operation was aborted.', 'AbortError')),
            );
          }),
      );
      const { calls, callbacks } = recorder();
      const sending = send(callbacks).catch((cause: unknown) => cause);
      await vi.advanceTimersByTimeAsync(STREAM_SILENCE_MS);
      const failure = await sending;
      expect(failure).toBeInstanceOf(StreamStalledError);
      expect(calls).toEqual([['onError', { message: new StreamStalledError().message }]]);
      expect(signal?.aborted).toBe(true);
    } finally {
      vi.useRealTimers();
    }
  });
});
