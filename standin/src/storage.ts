// The signed storage bucket: URLs carry the method, an expiry and an HMAC over both
// and the object key, the way object stores hand out upload and download links.
import { createHmac, timingSafeEqual } from 'node:crypto';
import type { Router } from './router.ts';
import { error, json, requestOrigin } from './http.ts';
import { processWhenReady } from './processing/process-upload.ts';
import type { StandinState } from './state.ts';

export type SignedMethod = 'GET' | 'PUT';

function signature(state: StandinState, method: SignedMethod, key: string, expires: number): string {
  return createHmac('sha256', state.storageSecret).update(`${method}\n${key}\n${expires}`).digest('hex');
}

/**
 * A URL of this server, at `origin` (the address the client reached it by), that allows
 * `method` on `key` until now + ttlMs.
 */
export function signStorageUrl(
  state: StandinState,
  key: string,
  method: SignedMethod,
  ttlMs = 900_000,
  origin = state.origin,
): string {
  const expires = Date.now() + ttlMs;
  const url = new URL(`/storage/${key.split('/').map(encodeURIComponent).join('/')}`, origin);
  url.searchParams.set('method', method);
  url.searchParams.set('expires', String(expires));
  url.searchParams.set('signature', signature(state, method, key, expires));
  return url.toString();
}

/** Why a signed request is refused, or undefined when it is good. */
function refusal(state: StandinState, method: SignedMethod, key: string, query: URLSearchParams): string | undefined {
  const expires = Number(query.get('expires'));
  const given = query.get('signature') ?? '';
  if (query.get('method') !== method || !Number.isFinite(expires)) return 'Signature does not match';
  const wanted = signature(state, method, key, expires);
  if (given.length !== wanted.length || !timingSafeEqual(Buffer.from(given), Buffer.from(wanted))) {
    return 'Signature does not match';
  }
  if (expires <= Date.now()) return 'Request has expired';
  return undefined;
}

export function registerStorage(router: Router): void {
  router.put('/storage/*', ({ req, res, state }) => {
    const key = req.params['*'];
    const refused = refusal(state, 'PUT', key, req.query);
    if (refused) return error(res, 403, refused);
    state.objects.set(key, {
      bytes: req.body,
      contentType: req.headers['content-type'] ?? 'application/octet-stream',
    });
    res.writeHead(200, { ETag: `"${req.body.length}"` });
    res.end();
    processWhenReady(state, key.split('/')[0], key);
  });

  router.get('/storage/*', ({ req, res, state }) => {
    const key = req.params['*'];
    const refused = refusal(state, 'GET', key, req.query);
    if (refused) return error(res, 403, refused);
    const object = state.objects.get(key);
    if (!object) return error(res, 404, 'No such object');
    res.writeHead(200, { 'Content-Type': object.contentType, 'Content-Length': object.bytes.length });
    res.end(object.bytes);
  });

  router.post('/__control/storage/sign', ({ req, res, state }) => {
    const { key, method, ttlMs } = JSON.parse(req.body.toString('utf8') || '{}') as {
      key?: string;
      method?: SignedMethod;
      ttlMs?: number;
    };
    if (!key || (method !== 'GET' && method !== 'PUT'))
      return error(res, 400, 'key and method (GET or PUT) are required');
    json(res, 200, { url: signStorageUrl(state, key, method, ttlMs, requestOrigin(req, state.origin)) });
  });

  router.get('/__control/storage/*', ({ req, res, state }) => {
    const object = state.objects.get(req.params['*']);
    if (!object) return error(res, 404, 'No such object');
    res.writeHead(200, { 'Content-Type': object.contentType });
    res.end(object.bytes);
  });
}
