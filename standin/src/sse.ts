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
