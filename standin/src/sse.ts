// Server-Sent Events for the streaming routes: each event is written as it is due,
// and a client that goes away ends the stream.
import type { ServerResponse } from 'node:http';

export interface StreamEvent {
  event?: string;
  /** Sent as JSON unless it is already text. */
  data: unknown;
}

export async function streamEvents(res: ServerResponse, events: StreamEvent[], intervalMs = 0): Promise<void> {
  res.writeHead(200, { 'Content-Type': 'text/event-stream', 'Cache-Control': 'no-cache', Connection: 'keep-alive' });
  let closed = false;
  res.on('close', () => (closed = true));
  for (const { event, data } of events) {
    if (closed) return;
    const text = typeof data === 'string' ? data : JSON.stringify(data);
    const lines = text.split('\n').map((line) => `data: ${line}`);
    res.write(`${event ? `event: ${event}\n` : ''}${lines.join('\n')}\n\n`);
    if (intervalMs > 0) await new Promise((resolve) => setTimeout(resolve, intervalMs));
  }
  res.end();
}

export const pause = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

/** An answer's text cut into word-sized chunks, as a model would write it. */
export function chunksOf(text: string): string[] {
  return text.match(/\S+\s*|\s+/g) ?? [];
}

/** Writes one event at a time for the chat routes; writes after the client left are dropped. */
export class EventWriter {
  private closed = false;
  private readonly res: ServerResponse;
  constructor(res: ServerResponse) {
    this.res = res;
    res.writeHead(200, { 'Content-Type': 'text/event-stream', 'Cache-Control': 'no-cache', Connection: 'keep-alive' });
    res.on('close', () => (this.closed = true));
  }
  get open() {
    return !this.closed;
  }
  send(payload: unknown) {
    if (!this.closed) this.res.write(`data: ${JSON.stringify(payload)}\n\n`);
  }
  raw(bytes: Buffer | string) {
    if (!this.closed) this.res.write(bytes);
  }
  end() {
    if (!this.closed) this.res.end();
  }
}
