// Every request the stand-in received, in order, for tests to read back.
export interface LoggedRequest {
  seq: number;
  time: number;
  method: string;
  path: string;
  query: Record<string, string>;
  headers: Record<string, string>;
  /** The body as text: parsed JSON for JSON bodies, UTF-8 text otherwise, base64 for binary. */
  body: unknown;
  bodyEncoding: 'none' | 'json' | 'text' | 'base64';
  /** The status answered; absent while unanswered and for a request whose connection was cut (a stall, a drop). */
  status?: number;
}

export class RequestLog {
  private entries: LoggedRequest[] = [];
  private seq = 0;

  record(entry: Omit<LoggedRequest, 'seq' | 'time'>): LoggedRequest {
    const logged = { ...entry, seq: ++this.seq, time: Date.now() };
    this.entries.push(logged);
    return logged;
  }

  list(filter: { method?: string; path?: string; prefix?: string } = {}): LoggedRequest[] {
    return this.entries.filter(
      (entry) =>
        (!filter.method || entry.method === filter.method.toUpperCase()) &&
        (!filter.path || entry.path === filter.path) &&
        (!filter.prefix || entry.path.startsWith(filter.prefix)),
    );
  }

  clear(): void {
    this.entries = [];
  }
}

export function describeBody(
  body: Buffer,
  contentType: string | undefined,
): Pick<LoggedRequest, 'body' | 'bodyEncoding'> {
  if (body.length === 0) return { body: null, bodyEncoding: 'none' };
  const text = body.toString('utf8');
  if (contentType?.includes('json')) {
    try {
      return { body: JSON.parse(text), bodyEncoding: 'json' };
    } catch {
      return { body: text, bodyEncoding: 'text' };
    }
  }
  // Text round-trips through UTF-8 unchanged; anything else is kept as base64.
  if (Buffer.from(text, 'utf8').equals(body)) return { body: text, bodyEncoding: 'text' };
  return { body: body.toString('base64'), bodyEncoding: 'base64' };
}
