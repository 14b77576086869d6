// Reading a failed e-mail code call: the app's plain sentence when the service could not
// be reached (status 0) or failed itself (5xx), else the service's own text when it sent
// one, else a text chosen by status.
import { NetworkRequesterError } from '../../../lib/api/errors';
import { SERVICE_TROUBLE, SERVICE_UNREACHABLE } from '../../../lib/api/service-failure-text';

/** The sentence for a call that got no answer or a failure of the service's own. */
export function serviceTrouble(status: number | null): string | undefined {
  if (status === 0) return SERVICE_UNREACHABLE;
  if (status !== null && status >= 500) return SERVICE_TROUBLE;
  return undefined;
}

export interface FailedCall {
  status: number | null;
  /** The parsed error body, null when there was none. */
  body: unknown;
}

export function failedCall(cause: unknown): FailedCall {
  return cause instanceof NetworkRequesterError
    ? { status: cause.status, body: cause.data }
    : { status: null, body: null };
}

export function bodyField(body: unknown, field: 'error' | 'ttl'): unknown {
  return typeof body === 'object' && body !== null
    ? (body as Record<string, unknown>)[field]
    : undefined;
}

export function bodyError(body: unknown): string | undefined {
  const error = bodyField(body, 'error');
  return typeof error === 'string' && error !== '' ? error : undefined;
}
