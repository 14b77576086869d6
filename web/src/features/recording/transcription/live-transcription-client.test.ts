import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { AudioChunk } from '../audio/audio-chunk';
import type { LiveCaptionSegment } from '../captions/caption-types';
import { CaptionsUnavailableError, LiveTranscriptionClient } from './live-transcription-client';
import { fakeSocketFactory } from './fake-speech-socket';

const KEY = '0123456789abcdef0123456789abcdef01234567';
const chunk = (bytes: number[]): AudioChunk => ({
  id: 'mic_1',
  source: 'input',
  data: Uint8Array.from(bytes),
  timestamp: 0,
  duration: 50,
  sampleRate: 16000,
});
const transcript = (text: string) => ({ channel: { alternatives: [{ transcript: text }] } });

function setUp() {
  const { sockets, create } = fakeSocketFactory();
  const captions: LiveCaptionSegment[] = [];
  const errors: Error[] = [];
  const client = new LiveTranscriptionClient({
    endpoint: 'wss://speech.test',
    createSocket: create,
  });
  client.initialize(KEY);
  client.onTranscript((caption) => captions.push(caption));
  client.onError((error) => errors.push(error));
  return { client, sockets, captions, errors };
}

beforeEach(() => {
  vi.useFakeTimers();
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('live transcription client', () => {
  it('connects with the exact query and the key as a subprotocol', () => {
    const { client, sockets } = setUp();
    client.start();
    expect(sockets[0]!.url).toBe(
      'wss://speech.test/v1/listen?model=nova-2&language=en&punctuate=true&interim_results=true&encoding=linear16&sample_rate=16000&channels=1',
    );
    expect(sockets[0]!.protocols).toEqual(['token', KEY]);
  });

  it('sends audio queued before the open in order ahead of the next chunk, and keeps the socket alive', () => {
    const { client, sockets } = setUp();
    client.start();
    client.feedAudio(chunk([1, 2]));
    client.feedAudio(chunk([3, 4]));
    sockets[0]!.open();
    expect(sockets[0]!.sent).toEqual([]);
    client.feedAudio(chunk([5, 6]));
    expect(sockets[0]!.sent).toEqual([
      [1, 2],
      [3, 4],
      [5, 6],
    ]);
    vi.advanceTimersByTime(7_999);
    expect(sockets[0]!.sent).toHaveLength(3);
    vi.advanceTimersByTime(1);
    expect(sockets[0]!.sent.at(-1)).toBe('{"type":"KeepAlive"}');
  });

  it('reconnects after 1, 2 and 3 seconds, then gives up once and stops queuing', () => {
    const { client, sockets, errors } = setUp();
    client.start();
    for (const wait of [1_000, 2_000, 3_000]) {
      sockets.at(-1)!.drop(1006);
      const count = sockets.length;
      vi.advanceTimersByTime(wait - 1);
      expect(sockets).toHaveLength(count);
      vi.advanceTimersByTime(1);
      expect(sockets).toHaveLength(count + 1);
    }
    sockets.at(-1)!.drop(1006);
    vi.advanceTimersByTime(60_000);
    expect(sockets).toHaveLength(4);
    expect(errors.filter((error) => error instanceof CaptionsUnavailableError)).toHaveLength(1);
    client.feedAudio(chunk([1]));
    expect((client as unknown as { queue: unknown[] }).queue).toEqual([]);
  });

  it('counts reconnects from the last open', () => {
    const { client, sockets } = setUp();
    client.start();
    sockets[0]!.drop(1006);
    vi.advanceTimersByTime(1_000);
    sockets[1]!.open();
    sockets[1]!.drop(1006);
    vi.advanceTimersByTime(1_000);
    expect(sockets).toHaveLength(3);
  });

  it.each([1000, 1005])('takes close code %i as final', (code) => {
    const { client, sockets } = setUp();
    client.start();
    sockets[0]!.open();
    sockets[0]!.drop(code);
    vi.advanceTimersByTime(10_000);
    expect(sockets).toHaveLength(1);
  });

  it('keeps finalised words as final captions and one id until the speaker pauses', () => {
    const { client, sockets, captions } = setUp();
    vi.setSystemTime(10_000);
    client.start();
    sockets[0]!.open();
    sockets[0]!.results({ ...transcript('hello'), duration: 1.5 });
    sockets[0]!.results({ ...transcript('hello there'), is_final: true, speech_final: false });
    sockets[0]!.results({ ...transcript('  '), is_final: true, speech_final: true });
    sockets[0]!.results({ ...transcript('friend'), is_final: true, speech_final: true });
    sockets[0]!.results({ ...transcript('next'), is_final: 'yes' });
    expect(captions.map(({ text, isFinal, timestamp }) => ({ text, isFinal, timestamp }))).toEqual([
      { text: 'hello', isFinal: false, timestamp: 8_500 },
      { text: 'hello there', isFinal: true, timestamp: 8_500 },
      { text: 'friend', isFinal: true, timestamp: 8_500 },
      { text: 'next', isFinal: false, timestamp: 10_000 },
    ]);
    expect(new Set(captions.slice(0, 3).map((caption) => caption.id)).size).toBe(1);
    expect(captions[3]!.id).not.toBe(captions[0]!.id);
  });

  it('reports service errors and a missing key', () => {
    const { client, sockets, errors } = setUp();
    client.start();
    sockets[0]!.onmessage?.({ data: JSON.stringify({ type: 'Error', description: 'bad audio' }) });
    sockets[0]!.onmessage?.({ data: 'not json' });
    expect(errors.map((error) => error.message)).toEqual(['bad audio']);

    const keyless = setUp();
    keyless.client.initialize('');
    keyless.client.start();
    expect(keyless.sockets).toEqual([]);
    expect(keyless.errors[0]).toBeInstanceOf(CaptionsUnavailableError);
    expect(keyless.errors[0]!.message).toBe('Deepgram API key not configured');
  });

  it('ends the stream at stop only on an open socket', () => {
    const { client, sockets } = setUp();
    client.start();
    void client.stop();
    expect(sockets[0]!.sent).toEqual([]);
    expect(sockets[0]!.closed).toBe(true);

    const open = setUp();
    open.client.start();
    open.sockets[0]!.open();
    void open.client.stop();
    expect(open.sockets[0]!.sent).toEqual(['{"type":"CloseStream"}']);
    open.sockets[0]!.drop(1006);
    vi.advanceTimersByTime(10_000);
    expect(open.sockets).toHaveLength(1);
  });
});
