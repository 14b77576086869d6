// The interface's HTTP requests, made by the host (plugin:http) within its
// URL scope, with the shape of the web's own fetch. An address outside the
// scope rejects with the host's "url not allowed on the configured scope: …"
// before anything is sent. The body streams: each read of the Response's
// body asks the host for the next part.
import { invoke } from '../host';
import { args } from './args';
import { base64ToBytes, bytesToBase64 } from './base64';

export interface HostRequestInit extends RequestInit {
  /** Milliseconds to wait for the connection. */
  connectTimeout?: number;
  maxRedirections?: number;
}

interface ResponseHead {
  status: number;
  url: string;
  headers: [string, string][];
  rid: number;
}

interface BodyPart {
  data: string;
  done: boolean;
}

// Statuses whose responses carry no body by definition.
const NO_BODY = new Set([101, 103, 204, 205, 304]);

const release = (rid: number) =>
  invoke('plugin:resources|close', { rid }).then(
    () => undefined,
    () => undefined,
  );

export async function hostFetch(
  input: string | URL | Request,
  init: HostRequestInit = {},
): Promise<Response> {
  const { connectTimeout, maxRedirections, ...requestInit } = init;
  const request = new Request(input, requestInit);
  const signal = request.signal;
  signal.throwIfAborted();
  const data = request.body ? new Uint8Array(await request.arrayBuffer()) : undefined;

  const rid = await invoke<number>(
    'plugin:http|fetch',
    args({
      method: request.method,
      url: request.url,
      headers: [...request.headers],
      data: data ? bytesToBase64(data) : undefined,
      connectTimeout,
      maxRedirections,
    }),
  );
  const abort = () => {
    void invoke('plugin:http|fetch_cancel', { rid }).catch(() => undefined);
  };
  signal.addEventListener('abort', abort, { once: true });
  let head: ResponseHead;
  try {
    signal.throwIfAborted();
    head = await invoke<ResponseHead>('plugin:http|fetch_send', { rid });
  } catch (error) {
    signal.removeEventListener('abort', abort);
    if (signal.aborted) throw signal.reason;
    throw error;
  }

  let body: ReadableStream<Uint8Array> | null = null;
  if (NO_BODY.has(head.status) || request.method === 'HEAD') {
    signal.removeEventListener('abort', abort);
    void release(head.rid);
  } else {
    body = new ReadableStream<Uint8Array>({
      async pull(controller) {
        try {
          const part = await invoke<BodyPart>('plugin:http|fetch_read_body', { rid: head.rid });
          const bytes = base64ToBytes(part.data);
          if (bytes.length > 0) controller.enqueue(bytes);
          if (part.done) {
            signal.removeEventListener('abort', abort);
            controller.close();
          }
        } catch (error) {
          signal.removeEventListener('abort', abort);
          controller.error(signal.aborted ? signal.reason : error);
        }
      },
      cancel() {
        signal.removeEventListener('abort', abort);
        return release(head.rid);
      },
    });
  }
  const response = new Response(body, { status: head.status, headers: head.headers });
  Object.defineProperty(response, 'url', { value: head.url });
  return response;
}
