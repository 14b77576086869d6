// A speech-service socket a test opens, closes and answers by hand.
import type { SocketFactory, SpeechSocket } from './speech-socket';

export class FakeSpeechSocket implements SpeechSocket {
  readyState = 0;
  binaryType: BinaryType = 'blob';
  /** Text frames as sent; binary frames as lists of byte values. */
  sent: unknown[] = [];
  closed = false;
  onopen: SpeechSocket['onopen'] = null;
  onclose: SpeechSocket['onclose'] = null;
  onerror: SpeechSocket['onerror'] = null;
  onmessage: SpeechSocket['onmessage'] = null;
  readonly url: string;
  readonly protocols: string[];

  constructor(url: string, protocols: string[]) {
    this.url = url;
    this.protocols = protocols;
  }

  send(data: unknown) {
    this.sent.push(data instanceof Uint8Array ? Array.from(data) : data);
  }
  close() {
    this.closed = true;
    this.readyState = 3;
  }
  open() {
    this.readyState = 1;
    this.onopen?.(new Event('open'));
  }
  drop(code: number) {
    this.readyState = 3;
    this.onclose?.({ code });
  }
  results(result: Record<string, unknown>) {
    this.onmessage?.({ data: JSON.stringify({ type: 'Results', ...result }) });
  }
  say(text: string, final = true) {
    this.results({
      channel: { alternatives: [{ transcript: text }] },
      is_final: final,
      speech_final: final,
    });
  }
}

/** A factory that keeps every socket it made, in order. */
export function fakeSocketFactory(): { sockets: FakeSpeechSocket[]; create: SocketFactory } {
  const sockets: FakeSpeechSocket[] = [];
  return {
    sockets,
    create: (url, protocols) => {
      const socket = new FakeSpeechSocket(url, protocols);
      sockets.push(socket);
      return socket;
    },
  };
}
