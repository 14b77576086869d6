// The streaming speech-to-text service: WebSocket connections on /v1/listen, with the key
// as the second subprotocol after "token". For every half second of audio received it
// answers a preview of the next canned caption, and for every second that caption as
// final. Tests read what each connection sent under /__control/speech (its audio itself under
// /__control/speech/:index/audio) and script the next connections' answers (texts, an Error
// frame, an immediate close with a code).
import type { IncomingMessage, Server } from 'node:http';
import type { Duplex } from 'node:stream';
import { WebSocketServer, type WebSocket } from 'ws';
import { bodyJson, json } from './http.ts';
import { transcribePcm } from './processing/pocketsphinx.ts';
import type { Router } from './router.ts';

/** The only key the stand-in accepts; the interface's default build carries it. */
export const STANDIN_SPEECH_KEY = '00000000000000000000000000000000005ba9d1';

const BYTES_PER_SECOND = 32_000;
// What a connection's audio is kept of for tests: its first ten minutes.
const KEPT_AUDIO_BYTES = 600 * BYTES_PER_SECOND;
// Heard from the audio, captions come in windows of at least three seconds, cut where the
// speaker pauses (a quiet frame), or at most eight.
const HEARD_WINDOW_BYTES = 3 * BYTES_PER_SECOND;
const LONGEST_WINDOW_BYTES = 8 * BYTES_PER_SECOND;
const QUIET_RMS = 300;

function isQuiet(pcm: Buffer): boolean {
  let energy = 0;
  const samples = Math.floor(pcm.length / 2);
  for (let i = 0; i < samples; i++) energy += pcm.readInt16LE(i * 2) ** 2;
  return samples === 0 || Math.sqrt(energy / samples) < QUIET_RMS;
}

interface SpeechScript {
  texts?: string[];
  /** Sent as an Error frame after the first audio. */
  errorDescription?: string;
  /** Closes each new connection with this code as soon as it opens. */
  closeCode?: number;
}

interface SpeechConnection {
  path: string;
  query: Record<string, string>;
  protocols: string[];
  audioBytes: number;
  binaryFrames: number;
  textFrames: string[];
  sentResults: number;
  closeCode: number | null;
}

function protocolsOf(req: IncomingMessage): string[] {
  return String(req.headers['sec-websocket-protocol'] ?? '')
    .split(',')
    .map((protocol) => protocol.trim())
    .filter(Boolean);
}

/** The audio each connection sent, up to KEPT_AUDIO_BYTES. */
const keptAudio = new WeakMap<SpeechConnection, Buffer[]>();

function keepAudio(connection: SpeechConnection, data: Buffer): void {
  const kept = keptAudio.get(connection) ?? [];
  keptAudio.set(connection, kept);
  const room = KEPT_AUDIO_BYTES - (connection.audioBytes - data.length);
  if (room > 0) kept.push(Buffer.from(data.subarray(0, room)));
}

/** Notes a frame the client sent; true for audio, which the caller answers. */
function takeFrame(ws: WebSocket, connection: SpeechConnection, data: Buffer, isBinary: boolean): boolean {
  if (!isBinary) {
    const text = data.toString('utf8');
    connection.textFrames.push(text);
    if (text.includes('"CloseStream"')) ws.close(1000);
    return false;
  }
  connection.audioBytes += data.length;
  connection.binaryFrames += 1;
  keepAudio(connection, data);
  return true;
}

function sendResult(
  ws: WebSocket,
  connection: SpeechConnection,
  transcript: string,
  final: boolean,
  duration: number,
  start?: number,
): void {
  connection.sentResults += 1;
  ws.send(
    JSON.stringify({
      type: 'Results',
      channel: { alternatives: [{ transcript }] },
      is_final: final,
      speech_final: final,
      start,
      duration,
    }),
  );
}

function refuse(socket: Duplex, status: number, reason: string): void {
  socket.end(`HTTP/1.1 ${status} ${reason}\r\nConnection: close\r\nContent-Length: 0\r\n\r\n`);
}

/**
 * Gives the function that ends every open speech connection (the server's close waits for
 * them). While `hearAudio()` holds when a connection opens, its captions are what
 * pocketsphinx hears in each three seconds of its audio instead of the scripted texts.
 */
export function attachSpeechService(
  server: Server,
  router: Router,
  hearAudio: () => boolean = () => false,
): () => void {
  const sockets = new WebSocketServer({
    noServer: true,
    handleProtocols: (protocols) => (protocols.has('token') ? 'token' : false),
  });
  const connections: SpeechConnection[] = [];
  let script: SpeechScript = {};
  let captionCount = 0;

  router.get('/__control/speech', ({ res }) => json(res, 200, connections));
  router.get('/__control/speech/:index/audio', ({ req, res }) => {
    const connection = connections[Number(req.params['index'])];
    if (!connection) return json(res, 404, { error: 'No such connection' });
    const audio = Buffer.concat(keptAudio.get(connection) ?? []);
    res.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': audio.length });
    res.end(audio);
  });
  router.delete('/__control/speech', ({ res }) => {
    connections.length = 0;
    script = {};
    json(res, 200, { ok: true });
  });
  router.post('/__control/speech/script', ({ req, res }) => {
    script = bodyJson<SpeechScript>(req) ?? {};
    json(res, 200, { ok: true });
  });

  server.on('upgrade', (req: IncomingMessage, socket: Duplex, head: Buffer) => {
    const url = new URL(req.url ?? '/', 'http://standin.invalid');
    if (url.pathname !== '/v1/listen') return refuse(socket, 404, 'Not Found');
    const protocols = protocolsOf(req);
    if (protocols[0] !== 'token' || protocols[1] !== STANDIN_SPEECH_KEY) {
      return refuse(socket, 401, 'Unauthorized');
    }
    const connection: SpeechConnection = {
      path: url.pathname,
      query: Object.fromEntries(url.searchParams),
      protocols,
      audioBytes: 0,
      binaryFrames: 0,
      textFrames: [],
      sentResults: 0,
      closeCode: null,
    };
    connections.push(connection);
    const plan = { ...script };
    sockets.handleUpgrade(req, socket, head, (ws) =>
      hearAudio() && !plan.texts && !plan.errorDescription ? hear(ws, connection) : serve(ws, connection, plan),
    );
  });

  const closeAll = () => {
    for (const client of sockets.clients) client.terminate();
  };

  function nextText(texts: string[] | undefined): string {
    captionCount += 1;
    if (texts?.length) return texts[(captionCount - 1) % texts.length] ?? '';
    return `Stand-in caption ${captionCount}.`;
  }

  function serve(ws: WebSocket, connection: SpeechConnection, plan: SpeechScript): void {
    ws.on('close', (code) => {
      connection.closeCode = code;
    });
    if (plan.closeCode) {
      ws.close(plan.closeCode);
      return;
    }
    let pending: string | null = null;
    let sentError = false;
    const send = (transcript: string, final: boolean, duration: number) =>
      sendResult(ws, connection, transcript, final, duration);
    ws.on('message', (data: Buffer, isBinary) => {
      const before = connection.audioBytes;
      if (!takeFrame(ws, connection, data, isBinary)) return;
      if (plan.errorDescription && !sentError) {
        sentError = true;
        ws.send(JSON.stringify({ type: 'Error', description: plan.errorDescription }));
      }
      const half = BYTES_PER_SECOND / 2;
      for (let mark = Math.floor(before / half) + 1; mark * half <= connection.audioBytes; mark++) {
        if (mark % 2 === 1) {
          pending = nextText(plan.texts);
          send(pending.split(' ').slice(0, 2).join(' '), false, 0.5);
        } else {
          send(pending ?? nextText(plan.texts), true, 1);
          pending = null;
        }
      }
    });
  }
  // Captions of what is said, a window at a time; windows wait for the one before.
  function hear(ws: WebSocket, connection: SpeechConnection): void {
    ws.on('close', (code) => {
      connection.closeCode = code;
    });
    let window: Buffer[] = [];
    let windowBytes = 0;
    let heard = 0;
    let turn = Promise.resolve();
    const caption = (pcm: Buffer, offset: number) => {
      turn = turn
        .then(() => transcribePcm(pcm))
        .then((utterances) => {
          const transcript = utterances.map((u) => u.text).join(' ');
          if (!transcript || ws.readyState !== ws.OPEN) return;
          sendResult(ws, connection, transcript, true, pcm.length / BYTES_PER_SECOND, offset);
        })
        .catch((cause: unknown) =>
          console.error(`[standin] Could not hear the speech audio: ${(cause as Error).message}`),
        );
    };
    ws.on('message', (data: Buffer, isBinary) => {
      if (!takeFrame(ws, connection, data, isBinary)) return;
      window.push(data);
      windowBytes += data.length;
      if (windowBytes < HEARD_WINDOW_BYTES || (windowBytes < LONGEST_WINDOW_BYTES && !isQuiet(data))) return;
      caption(Buffer.concat(window), heard / BYTES_PER_SECOND);
      heard += windowBytes;
      window = [];
      windowBytes = 0;
    });
  }

  return closeAll;
}
