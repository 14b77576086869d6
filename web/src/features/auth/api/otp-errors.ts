// Reading a failed e-mail code call: the service's own text when it sent one, else a
// text chosen by status (0: no answer arrived).
import { NetworkRequesterError } from '../../../lib/api/errors';

export const NETWORK_ERROR_TEXT = 'Network error. Please check your connection.';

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
