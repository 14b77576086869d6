// @vitest-environment node
import { afterEach, describe, expect, it, vi } from 'vitest';
import { readEventStream, StreamStalledError, type EventVerdict } from './read-event-stream';

const encoder = new TextEncoder();

/** A body that hands out `bytes` in the given pieces. */
function bodyOf(pieces: Uint8Array[], failWith?: unknown): ReadableStream<Uint8Array> {
  let index = 0;
  return new ReadableStream<Uint8Array>({
    pull(controller) {
      if (index < pieces.length) controller.enqueue(pieces[index++]!);
      else if (failWith !== undefined) controller.error(failWith);
      else controller.close();
    },
  });
}

function cutAt(bytes: Uint8Array, offset: number): Uint8Array[] {
  return [bytes.slice(0, offset), bytes.slice(offset)];
}

async function read(pieces: Uint8Array[], stopOn?: string, failWith?: unknown) {
  const payloads: unknown[] = [];
  const end = await readEventStream(bodyOf(pieces, failWith), (payload): EventVerdict => {
    payloads.push(payload);
    return stopOn !== undefined && (payload as { type?: string }).type === stopOn
      ? 'stop'
      : 'continue';
  });
  return { end, payloads };
}

afterEach(() => vi.restoreAllMocks());

const streams: {
  name: string;
  text: string;
  payloads: unknown[];
  end?: string;
  stopOn?: string;
}[] = [
  {
    name: 'LF lines, a split multi-byte character',
    text: 'data: {"type":"chunk","content":"Grüße – 😀"}\n\ndata: {"type":"completed"}\n\n',
    payloads: [{ type: 'chunk', content: 'Grüße – 😀' }, { type: 'completed' }],
  },
  {
    name: 'CRLF lines, comments, event and id lines',
    text: ': keep-alive\r\nevent: chunk\r\nid: 7\r\ndata: {"type":"chunk","content":"a"}\r\n\r\n:\r\n\r\n',
    payloads: [{ type: 'chunk', content: 'a' }],
  },
  {
    name: 'several data lines of one event joined by LF',
    text: 'data: {"type":"chunk",\ndata: "content":"x\\ny"}\n\n',
    payloads: [{ type: 'chunk', content: 'x\ny' }],
  },
  {
    name: 'a payload that is not JSON is skipped',
    text: 'data: {"type":\n\ndata: {"type":"connected"}\n\n',
    payloads: [{ type: 'connected' }],
  },
  {
    name: 'a last event without its blank line',
    text: 'data: {"type":"chunk","content":"tail"}',
    payloads: [{ type: 'chunk', content: 'tail' }],
  },
  {
    name: 'the handler stops reading',
    text: 'data: {"type":"completed"}\n\ndata: {"type":"chunk","content":"late"}\n\n',
    payloads: [{ type: 'completed' }],
    end: 'stopped',
    stopOn: 'completed',
  },
];

describe('readEventStream', () => {
  it.each(streams)('$name, cut at every byte', async ({ text, payloads, end, stopOn }) => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const bytes = encoder.encode(text);
    for (let offset = 0; offset <= bytes.length; offset++) {
      const result = await read(cutAt(bytes, offset), stopOn);
      expect(result, `cut at byte ${offset}`).toEqual({ end: end ?? 'ended', payloads });
    }
    // Byte by byte as well.
    const single = [...bytes].map((byte) => Uint8Array.of(byte));
    expect(await read(single, stopOn)).toEqual({ end: end ?? 'ended', payloads });
    if (text.includes('{"type":\n')) {
      expect(warn).toHaveBeenCalledWith('Failed to parse SSE payload:', expect.any(SyntaxError));
    }
  });

  it('ends quietly on an abort, and passes other read failures on', async () => {
    const first = encoder.encode('data: {"type":"chunk","content":"Hel"}\n\n');
    const abort = new DOMException('The operation was aborted.', 'AbortError');
    expect(await read([first], undefined, abort)).toEqual({
      end: 'aborted',
      payloads: [{ type: 'chunk', content: 'Hel' }],
    });
    await expect(read([first], undefined, new TypeError('network error'))).rejects.toThrow(
      'network error',
    );
  });

  it('gives up on a stream that goes silent, however long it ran before', async () => {
    vi.useFakeTimers();
    try {
      let push: (text: string) => void = () => undefined;
      const body = new ReadableStream<Uint8Array>({
        start(controller) {
          push = (text) => controller.enqueue(encoder.encode(text));
        },
      });
      const payloads: unknown[] = [];
      const reading = readEventStream(
        body,
        (payload) => (payloads.push(payload), 'continue'),
        1_000,
      ).catch((cause: unknown) => cause);
      // Events and keep-alive comments each restart the wait.
      for (const text of ['data: {"n":1}\n\n', ': keep-alive\n\n', 'data: {"n":2}\n\n']) {
        await vi.advanceTimersByTimeAsync(900);
        push(text);
      }
      await vi.advanceTimersByTimeAsync(1_000);
      expect(await reading).toBeInstanceOf(StreamStalledError);
      expect(payloads).toEqual([{ n: 1 }, { n: 2 }]);
      expect(body.locked).toBe(false);
    } finally {
      vi.useRealTimers();
    }
  });

  it('releases the body whichever way reading ends', async () => {
    for (const [pieces, stopOn, fail] of [
      [[encoder.encode('data: {"type":"completed"}\n\n')], 'completed', undefined],
      [[encoder.encode('data: {}\n\n')], undefined, undefined],
      [[], undefined, new TypeError('reset')],
    ] as const) {
      const body = bodyOf([...pieces], fail);
      await readEventStream(body, (p) =>
        (p as { type?: string }).type === stopOn ? 'stop' : 'continue',
      ).catch(() => {});
      expect(body.locked).toBe(false);
    }
  });
});
