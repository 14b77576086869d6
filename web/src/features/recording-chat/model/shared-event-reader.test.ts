import { afterEach, describe, expect, it, vi } from 'vitest';
import { StreamStalledError } from '../../../lib/event-stream/read-event-stream';
import { EMPTY_ANSWER, readSharedEvents } from './shared-event-reader';

function bodyOf(...parts: string[]): ReadableStream<Uint8Array> {
  const encoder = new TextEncoder();
  return new ReadableStream({
    start(controller) {
      for (const part of parts) controller.enqueue(encoder.encode(part));
      controller.close();
    },
  });
}

async function read(...parts: string[]) {
  const calls: unknown[] = [];
  vi.spyOn(console, 'debug').mockImplementation(() => {});
  await readSharedEvents(bodyOf(...parts), {
    onChunk: (text) => calls.push(['chunk', text]),
    onCompleted: (result) => calls.push(['completed', result]),
    onError: (error) => calls.push(['error', error]),
  });
  return calls;
}

describe('shared chat stream reader', () => {
  it('reads lines split anywhere, skips comments, non-JSON and "data:" without its space', async () => {
    expect(
      await read(
        ': keep-alive\n\ndata: {"type":"connected"}\n',
        'data: {"type":"message_id","messageId":"m-1"}\ndata: {"type":"chu',
        'nk","content":"Hel"}\r\ndata:{"type":"chunk","content":"ignored"}\ndata: not json\n',
        'data: {"type":"chunk","content":""}\ndata: {"type":"chunk","content":"lo"}\n',
        'data: {"type":"completed"}\ndata: {"type":"chunk","content":"after"}\n',
      ),
    ).toEqual([
      ['chunk', 'Hel'],
      ['chunk', 'lo'],
      ['completed', { messageId: 'm-1' }],
    ]);
  });

  it.each([
    [
      'ends after text without "completed": completed as far as it went',
      [
        'data: {"type":"message_id","messageId":"m-2"}\n',
        'data: {"type":"chunk","content":"Part"}',
      ],
      [
        ['chunk', 'Part'],
        ['completed', { messageId: 'm-2', truncated: true }],
      ],
    ],
    [
      'ends without any text: an error',
      ['data: {"type":"connected"}\n'],
      [['error', { message: EMPTY_ANSWER }]],
    ],
    [
      'an error event',
      ['data: {"type":"error","errorCode":"LIMIT"}\n'],
      [['error', { message: 'Something went wrong', code: 'LIMIT' }]],
    ],
  ])('%s', async (_name, parts, calls) => {
    expect(await read(...parts)).toEqual(calls);
  });

  describe('a stream that goes silent after its answer began', () => {
    afterEach(() => vi.useRealTimers());

    it('gives up after the silence limit instead of waiting for ever', async () => {
      vi.useFakeTimers();
      const encoder = new TextEncoder();
      let cancelled = false;
      const body = new ReadableStream<Uint8Array>({
        start(controller) {
          controller.enqueue(encoder.encode('data: {"type":"chunk","content":"Half an"}\n'));
        },
        cancel() {
          cancelled = true;
        },
      });
      const chunks: string[] = [];
      const done = readSharedEvents(
        body,
        {
          onChunk: (text) => chunks.push(text),
          onCompleted: () => chunks.push('<completed>'),
          onError: () => chunks.push('<error>'),
        },
        1_000,
      );
      const outcome = expect(done).rejects.toBeInstanceOf(StreamStalledError);
      await vi.advanceTimersByTimeAsync(999);
      expect(chunks).toEqual(['Half an']);
      await vi.advanceTimersByTimeAsync(1);
      await outcome;
      expect(cancelled).toBe(true);
      expect(chunks).toEqual(['Half an']);
    });
  });
});
