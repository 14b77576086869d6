// The part of a browser WebSocket the transcription client uses, so tests can stand in.
export interface SpeechSocket {
  readonly readyState: number;
  binaryType: BinaryType;
  send(data: string | ArrayBufferView | ArrayBuffer): void;
  close(code?: number, reason?: string): void;
  onopen: ((event: Event) => void) | null;
  onclose: ((event: { code: number }) => void) | null;
  onerror: ((event: Event) => void) | null;
  onmessage: ((event: { data: unknown }) => void) | null;
}

export const SOCKET_OPEN = 1;

export type SocketFactory = (url: string, protocols: string[]) => SpeechSocket;

export const browserSocket: SocketFactory = (url, protocols) =>
  new WebSocket(url, protocols) as unknown as SpeechSocket;
