// The one client of the service's REST API: base address, bearer token from the identity
// provider (cached), JSON in and out, one retry with a refreshed token after a 401, and a
// single error type. A call made for one user carries that user's token or is not sent.
// The token goes only to the service's own origin, and no log line or
// analytics event carries a URL's query (signed links and codes live there).
import { analytics } from '../analytics/analytics';
import { AnalyticsEvents } from '../analytics/events';
import { config } from '../config';
import { identityProvider, type IdentityProvider } from '../identity';
import { platformFetch, type Transport } from '../../platform/http';
import { NetworkRequesterError, NotSignedInAsError } from './errors';

export { NetworkRequesterError, NotSignedInAsError };

export type HttpMethod = 'GET' | 'POST' | 'PUT' | 'PATCH' | 'DELETE';
export type QueryValue = string | number | boolean | null | undefined;

export interface RequestOptions {
  method?: HttpMethod;
  headers?: Record<string, string>;
  query?: Record<string, QueryValue>;
  body?: unknown;
  /** False sends the request without a token. */
  auth?: boolean;
  /**
   * The user the call is made for: it carries their token, and throws NotSignedInAsError
   * without being sent once someone else, or nobody, is signed in.
   */
  asUser?: string;
  signal?: AbortSignal;
  /** How long the answer may take, body included; REQUEST_TIMEOUT_MS unless given. */
  timeoutMs?: number;
  /** Marks the one repeated request after a 401; set only by the client itself. */
  _isRetry?: boolean;
}

export interface ApiResponse<T = unknown> {
  ok: boolean;
  status: number;
  data: T;
  headers: Headers;
}

interface AnalyticsSink {
  track(event: string, properties: Record<string, unknown>): void;
  trackError(properties: Record<string, unknown>): void;
}

export interface NetworkRequesterDeps {
  baseUrl: string;
  transport: Transport;
  identity: () => IdentityProvider;
  analytics: AnalyticsSink;
  now: () => number;
}

export const TOKEN_LIFETIME_MS = 2_700_000;
/** A call the service has not answered within this time fails (a stalled connection). */
export const REQUEST_TIMEOUT_MS = 20_000;
export const TIMEOUT_TEXT =
  'The service did not answer in time. Check your connection and try again.';

/** True for a path that names its own http or https address. */
export function isAbsoluteUrl(path: string): boolean {
  return /^https?:\/\//i.test(path);
}

/** The address without its query and fragment, for logs and analytics. */
export function withoutQuery(url: string): string {
  return url.replace(/[?#].*$/s, '');
}

/** True for bodies fetch takes as they are (and that carry their own content type, if any). */
function isRawBody(body: unknown): boolean {
  return (
    (typeof FormData !== 'undefined' && body instanceof FormData) ||
    (typeof URLSearchParams !== 'undefined' && body instanceof URLSearchParams) ||
    (typeof Blob !== 'undefined' && body instanceof Blob) ||
    body instanceof ArrayBuffer ||
    ArrayBuffer.isView(body) ||
    (typeof ReadableStream !== 'undefined' && body instanceof ReadableStream)
  );
}

function hasHeader(headers: Record<string, string>, name: string): boolean {
  const lower = name.toLowerCase();
  return Object.keys(headers).some((key) => key.toLowerCase() === lower);
}

/** The caller's signal, also aborted once `ms` have passed. */
function withTimeLimit(outer: AbortSignal | undefined, ms: number) {
  const controller = new AbortController();
  let expired = false;
  const timer = setTimeout(() => {
    expired = true;
    controller.abort(new DOMException('The service did not answer in time', 'TimeoutError'));
  }, ms);
  const follow = () => controller.abort(outer?.reason);
  if (outer?.aborted) follow();
  else outer?.addEventListener('abort', follow, { once: true });
  return {
    signal: controller.signal,
    expired: () => expired,
    clear: () => {
      clearTimeout(timer);
      outer?.removeEventListener('abort', follow);
    },
  };
}

export class NetworkRequester {
  readonly baseUrl: string;
  private tokenCache: { uid: string; token: string; expiresAt: number } | null = null;
  private readonly deps: NetworkRequesterDeps;

  constructor(deps: NetworkRequesterDeps) {
    this.deps = deps;
    this.baseUrl = deps.baseUrl.replace(/\/+$/, '');
  }

  get<T = unknown>(path: string, options: RequestOptions = {}) {
    return this.request<T>(path, { ...options, method: 'GET' });
  }
  post<T = unknown>(path: string, options: RequestOptions = {}) {
    return this.request<T>(path, { ...options, method: 'POST' });
  }
  put<T = unknown>(path: string, options: RequestOptions = {}) {
    return this.request<T>(path, { ...options, method: 'PUT' });
  }
  patch<T = unknown>(path: string, options: RequestOptions = {}) {
    return this.request<T>(path, { ...options, method: 'PATCH' });
  }
  delete<T = unknown>(path: string, options: RequestOptions = {}) {
    return this.request<T>(path, { ...options, method: 'DELETE' });
  }

  isAbsoluteUrl(path: string): boolean {
    return isAbsoluteUrl(path);
  }

  buildUrl(path: string, query?: Record<string, QueryValue>): string {
    const url = new URL(isAbsoluteUrl(path) ? path : `${this.baseUrl}/${path.replace(/^\//, '')}`);
    for (const [name, value] of Object.entries(query ?? {})) {
      if (value !== null && value !== undefined) url.searchParams.append(name, String(value));
    }
    return url.toString();
  }

  /** True when the address is on the service's own origin, the only one that sees the token. */
  private isServiceUrl(url: string): boolean {
    try {
      return new URL(url).origin === new URL(this.baseUrl).origin;
    } catch {
      return false;
    }
  }

  async request<T = unknown>(path: string, options: RequestOptions = {}): Promise<ApiResponse<T>> {
    const method = options.method ?? 'GET';
    const url = this.buildUrl(path, options.query);
    const headers = { ...(options.headers ?? {}) };
    const sendsToken = (options.auth ?? true) && this.isServiceUrl(url);
    if (sendsToken) {
      const token = await this.getAuthToken(options.asUser);
      if (token) headers['Authorization'] = `Bearer ${token}`;
      else if (options.asUser !== undefined) throw new NotSignedInAsError(options.asUser);
    }

    let body: BodyInit | undefined;
    if (options.body !== undefined && method !== 'GET') {
      if (typeof options.body === 'object' && options.body !== null && !isRawBody(options.body)) {
        body = JSON.stringify(options.body);
        if (!hasHeader(headers, 'Content-Type')) headers['Content-Type'] = 'application/json';
      } else {
        body = options.body as BodyInit;
      }
    }
    if (!hasHeader(headers, 'Accept')) headers['Accept'] = 'application/json';

    const loggedPath = withoutQuery(path);
    const started = this.deps.now();
    let response: Response;
    let data: unknown;
    const limit = withTimeLimit(options.signal, options.timeoutMs ?? REQUEST_TIMEOUT_MS);
    try {
      response = await this.deps.transport(url, { method, headers, body, signal: limit.signal });
      data = await this.parseResponseBody(response);
    } catch (cause) {
      if (limit.expired()) {
        console.error(`Network request timed out: ${method} ${withoutQuery(url)}`);
        this.deps.analytics.trackError({
          error_type: 'timeout',
          error_message: TIMEOUT_TEXT,
          endpoint: loggedPath,
          context: 'network_requester',
        });
        throw new NetworkRequesterError(TIMEOUT_TEXT, 0, null, cause, true);
      }
      const reason = cause instanceof Error ? cause.message : String(cause);
      console.error(`Network request failed: ${method} ${withoutQuery(url)}`, cause);
      this.deps.analytics.trackError({
        error_type: 'network_error',
        error_message: reason,
        endpoint: loggedPath,
        context: 'network_requester',
      });
      throw new NetworkRequesterError(`Network request failed: ${reason}`, 0, null, cause);
    } finally {
      limit.clear();
    }
    const durationMs = this.deps.now() - started;

    if (response.ok)
      return { ok: true, status: response.status, data: data as T, headers: response.headers };

    // A refreshed token only helps a request that carried one.
    if (response.status === 401 && !options._isRetry && sendsToken) {
      console.log('[NetworkRequester] Got 401, attempting token refresh and retry...');
      const token = await this.forceRefreshToken(options.asUser);
      if (token) return this.request<T>(path, { ...options, _isRetry: true });
    }

    const message = `${method} ${loggedPath} failed with status ${response.status}`;
    console.error(message, data);
    this.deps.analytics.track(AnalyticsEvents.API_ERROR, {
      endpoint: loggedPath,
      status_code: response.status,
      error_message: message,
      error_type: 'api_error',
      duration_ms: durationMs,
    });
    throw new NetworkRequesterError(message, response.status, data);
  }

  async parseResponseBody(response: Response): Promise<unknown> {
    const text = await response.text();
    if (text === '') return null;
    try {
      return JSON.parse(text) as unknown;
    } catch {
      return text;
    }
  }

  /** The signed-in user, who must be `asUser` when that is given. */
  private signedInUser(asUser: string | undefined) {
    const user = this.deps.identity().currentUser();
    if (asUser !== undefined && user?.uid !== asUser) throw new NotSignedInAsError(asUser);
    return user;
  }

  /** A token of the signed-in user (who must be `asUser` when that is given). */
  async getAuthToken(asUser?: string): Promise<string | null> {
    const user = this.signedInUser(asUser);
    if (!user) {
      this.tokenCache = null;
      return null;
    }
    const cached = this.tokenCache;
    if (cached && cached.uid === user.uid && cached.expiresAt > this.deps.now())
      return cached.token;
    const askedAt = this.deps.now();
    try {
      const token = await user.getIdToken();
      this.tokenCache = { uid: user.uid, token, expiresAt: askedAt + TOKEN_LIFETIME_MS };
      return token;
    } catch (cause) {
      console.error('Failed to fetch auth token for request:', cause);
      this.tokenCache = null;
      return null;
    }
  }

  async forceRefreshToken(asUser?: string): Promise<string | null> {
    this.tokenCache = null;
    const user = this.signedInUser(asUser);
    if (!user) return null;
    const askedAt = this.deps.now();
    try {
      const token = await user.getIdToken(true);
      this.tokenCache = { uid: user.uid, token, expiresAt: askedAt + TOKEN_LIFETIME_MS };
      return token;
    } catch (cause) {
      console.error('Failed to force refresh auth token:', cause);
      this.tokenCache = null;
      return null;
    }
  }

  clearTokenCache(): void {
    this.tokenCache = null;
  }
}

export const networkRequester = new NetworkRequester({
  baseUrl: config.serviceUrl,
  transport: platformFetch,
  identity: identityProvider,
  analytics,
  now: Date.now,
});
