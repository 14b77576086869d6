import { describe, expect, it, vi } from 'vitest';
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
});
