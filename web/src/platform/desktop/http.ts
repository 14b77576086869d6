// fetch() over the host's HTTP plugin, so requests run natively within the plugin's URL
// scope. The plugin's protocol: `fetch` takes the request and gives a request id, `fetch_send`
// gives the response head and a body id, `fetch_read_body` gives the body in base64 chunks
// until `done`, and `fetch_cancel` abandons a request. Bytes travel as base64.
import { invoke } from '../host';
import { base64ToBytes, bytesToBase64 } from './base64';

interface ResponseHead {
  status: number;
  statusText: string;
  url: string;
  headers: [string, string][];
  rid: number;
}

interface BodyChunk {
  data: string;
  done: boolean;
}

function abortError(): DOMException {
  return new DOMException('The request was aborted', 'AbortError');
}

/** Serialises any fetch body (form data included, with its boundary) the way the page's fetch would. */
async function encodeBody(
  url: string,
  init: RequestInit,
): Promise<{ data: string | null; contentType: string | null }> {
  if (init.body === undefined || init.body === null) return { data: null, contentType: null };
  const request = new Request(url, { method: init.method ?? 'POST', body: init.body });
  const bytes = new Uint8Array(await request.arrayBuffer());
  return { data: bytesToBase64(bytes), contentType: request.headers.get('content-type') };
}

function bodyStream(rid: number): ReadableStream<Uint8Array> {
  return new ReadableStream<Uint8Array>({
    async pull(controller) {
      const chunk = await invoke<BodyChunk>('plugin:http|fetch_read_body', { rid });
      if (chunk.data) controller.enqueue(base64ToBytes(chunk.data));
      if (chunk.done) controller.close();
    },
    cancel: () => invoke('plugin:http|fetch_cancel', { rid }).then(() => undefined),
  });
}

export async function hostFetch(input: string, init: RequestInit = {}): Promise<Response> {
  const signal = init.signal ?? undefined;
  if (signal?.aborted) throw abortError();
  const headers = new Headers(init.headers);
  const { data, contentType } = await encodeBody(input, init);
  if (contentType && !headers.has('content-type')) headers.set('content-type', contentType);

  const rid = await invoke<number>('plugin:http|fetch', {
    clientConfig: {
      method: (init.method ?? 'GET').toUpperCase(),
      url: input,
      headers: [...headers.entries()],
      data,
    },
  });
  const cancel = () => void invoke('plugin:http|fetch_cancel', { rid }).catch(() => undefined);
  signal?.addEventListener('abort', cancel, { once: true });
  try {
    const head = await invoke<ResponseHead>('plugin:http|fetch_send', { rid });
    if (signal?.aborted) throw abortError();
    // A Response may not carry a body with these statuses.
    const bodiless = [101, 204, 205, 304].includes(head.status);
    return new Response(bodiless ? null : bodyStream(head.rid), {
      status: head.status,
      statusText: head.statusText,
      headers: head.headers,
    });
  } catch (cause) {
    if (signal?.aborted) throw abortError();
    throw cause;
  } finally {
    signal?.removeEventListener('abort', cancel);
  }
}
