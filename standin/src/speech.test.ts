import { once } from 'node:events';
import { beforeEach, describe, expect, it } from 'vitest';
import { WebSocket } from 'ws';
import { useStandinPerFile } from './routes/test-client.ts';
import { spokenWav, wordsCaught } from './processing/spoken-audio.ts';
import { STANDIN_SPEECH_KEY } from './speech.ts';

const standin = useStandinPerFile();
const QUERY =
  'model=nova-2&language=en&punctuate=true&interim_results=true&encoding=linear16&sample_rate=16000&channels=1';

beforeEach(() => fetch(`${standin.origin}/__control/speech`, { method: 'DELETE' }));

function connect(key = STANDIN_SPEECH_KEY) {
  const socket = new WebSocket(`${standin.origin.replace('http', 'ws')}/v1/listen?${QUERY}`, ['token', key]);
  const frames: Record<string, unknown>[] = [];
  socket.on('message', (data: Buffer) => frames.push(JSON.parse(data.toString('utf8')) as Record<string, unknown>));
  return { socket, frames };
}

const connections = async () =>
  (await (await fetch(`${standin.origin}/__control/speech`)).json()) as ({ query: Record<string, string> } & Record<
    string,
    unknown
  >)[];

describe('speech service', () => {
  it('refuses a socket without the key', async () => {
    const { socket } = connect('not-the-key');
    const [, response] = (await once(socket, 'unexpected-response')) as [unknown, { statusCode: number }];
    expect(response.statusCode).toBe(401);
    expect(await connections()).toEqual([]);
  });

  it('answers a preview and a final caption per second of audio and records what it got', async () => {
    const { socket, frames } = connect();
    await once(socket, 'open');
    expect(socket.protocol).toBe('token');
    socket.send(Buffer.alloc(20_000, 7));
    socket.send(Buffer.alloc(12_000));
    socket.send(JSON.stringify({ type: 'KeepAlive' }));
    await expect.poll(() => frames.length).toBe(2);
    expect(frames).toEqual([
      expect.objectContaining({
        type: 'Results',
        is_final: false,
        channel: { alternatives: [{ transcript: 'Stand-in caption' }] },
      }),
      expect.objectContaining({
        type: 'Results',
        is_final: true,
        speech_final: true,
        channel: { alternatives: [{ transcript: 'Stand-in caption 1.' }] },
      }),
    ]);
    socket.send(JSON.stringify({ type: 'CloseStream' }));
    const [code] = (await once(socket, 'close')) as [number];
    expect(code).toBe(1000);
    const [connection] = await connections();
    expect(connection).toMatchObject({
      path: '/v1/listen',
      protocols: ['token', STANDIN_SPEECH_KEY],
      audioBytes: 32_000,
      binaryFrames: 2,
      textFrames: ['{"type":"KeepAlive"}', '{"type":"CloseStream"}'],
    });
    expect(new URLSearchParams(connection?.query).toString()).toBe(QUERY);
    // The audio itself, as it came.
    const audio = Buffer.from(await (await fetch(`${standin.origin}/__control/speech/0/audio`)).arrayBuffer());
    expect(audio.equals(Buffer.concat([Buffer.alloc(20_000, 7), Buffer.alloc(12_000)]))).toBe(true);
    expect((await fetch(`${standin.origin}/__control/speech/1/audio`)).status).toBe(404);
  });

  it('plays a script: its texts, an Error frame, or a close code', async () => {
    await fetch(`${standin.origin}/__control/speech/script`, {
      method: 'POST',
      body: JSON.stringify({ texts: ['Hello there.'], errorDescription: 'Bad audio' }),
    });
    const { socket, frames } = connect();
    await once(socket, 'open');
    socket.send(Buffer.alloc(32_000));
    await expect.poll(() => frames.length).toBe(3);
    expect(frames[0]).toEqual({ type: 'Error', description: 'Bad audio' });
    expect(frames[2]).toMatchObject({ channel: { alternatives: [{ transcript: 'Hello there.' }] } });
    socket.close();

    await fetch(`${standin.origin}/__control/speech/script`, {
      method: 'POST',
      body: JSON.stringify({ closeCode: 1011 }),
    });
    const closing = connect();
    const [code] = (await once(closing.socket, 'close')) as [number];
    expect(code).toBe(1011);
  });

  it('captions what it hears when it processes audio, three seconds at a time', async () => {
    await standin.control.setProcessing('audio');
    const { socket, frames } = connect();
    await once(socket, 'open');
    const pcm = spokenWav().subarray(44);
    for (let offset = 0; offset < pcm.length; offset += 3_200) socket.send(pcm.subarray(offset, offset + 3_200));
    // Silence to fill the last window.
    socket.send(Buffer.alloc(96_000));
    const heard = () =>
      frames
        .map((frame) => (frame['channel'] as { alternatives: { transcript: string }[] }).alternatives[0].transcript)
        .join(' ');
    await expect.poll(() => wordsCaught(heard()), { timeout: 60_000, interval: 200 }).toBeGreaterThanOrEqual(2);
    expect(heard()).not.toContain('Stand-in caption');
    expect(frames.every((frame) => frame['is_final'])).toBe(true);
    socket.close();
  }, 90_000);
});
