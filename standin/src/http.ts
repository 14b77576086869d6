// Small request/reply helpers shared by every route of the stand-in.
import type { IncomingMessage, ServerResponse } from 'node:http';

export interface StandinRequest {
  method: string;
  /** Path without the query, e.g. "/api/v1/organization/current". */
  path: string;
  query: URLSearchParams;
  headers: IncomingMessage['headers'];
  /** The raw body bytes (empty for none). */
  body: Buffer;
  /** Path parameters of the matched route. */
  params: Record<string, string>;
  /** Set by the bearer check: the uid the token belongs to. */
  uid?: string;
}

/**
 * The origin a client reached this server by (its Host header), so that addresses handed back
 * to it use the same name (the desktop app may reach "localhost" only); `fallback` when the
 * header is missing or is not a plain host and port.
 */
export function requestOrigin(req: StandinRequest, fallback: string): string {
  const host = req.headers.host;
  if (!host) return fallback;
  try {
    const url = new URL(`http://${host}`);
    if (url.host === host.toLowerCase() && url.pathname === '/') return url.origin;
  } catch {
    // Not a host and port: fall through.
  }
  return fallback;
}

export function json(res: ServerResponse, status: number, value: unknown): void {
  const text = JSON.stringify(value);
  res.writeHead(status, { 'Content-Type': 'application/json', 'Content-Length': Buffer.byteLength(text) });
  res.end(text);
}

/** The service's reply convention: the payload sits under "data". */
export function data(res: ServerResponse, value: unknown, status = 200): void {
  json(res, status, { data: value });
}

export function error(res: ServerResponse, status: number, message: string): void {
  json(res, status, { error: message });
}

export function noContent(res: ServerResponse): void {
  res.writeHead(204);
  res.end();
}

/** The body parsed as JSON, or undefined when it is empty or not JSON. */
export function bodyJson<T = unknown>(req: StandinRequest): T | undefined {
  if (req.body.length === 0) return undefined;
  try {
    return JSON.parse(req.body.toString('utf8')) as T;
  } catch {
    return undefined;
  }
}

/** A body field read as text: anything but a string counts as empty. */
export function textField(value: unknown): string {
  return typeof value === 'string' ? value : '';
}

export function readBody(req: IncomingMessage): Promise<Buffer> {
  return new Promise((resolve, reject) => {
    const chunks: Buffer[] = [];
    req.on('data', (chunk: Buffer) => chunks.push(chunk));
    req.on('end', () => resolve(Buffer.concat(chunks)));
    req.on('error', reject);
  });
}
