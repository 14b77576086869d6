/** A failed service call: `status` is the HTTP status, 0 when no answer arrived; `data` the parsed error body. */
export class NetworkRequesterError extends Error {
  readonly status: number;
  readonly data: unknown;
  /** True when no answer came within the call's time limit. */
  readonly timedOut: boolean;

  constructor(message: string, status: number, data: unknown, cause?: unknown, timedOut = false) {
    super(message, cause === undefined ? undefined : { cause });
    this.name = 'NetworkRequesterError';
    this.status = status;
    this.data = data;
    this.timedOut = timedOut;
  }
}

/**
 * A call made for one user (`asUser`) while someone else, or nobody, is signed in: it was
 * not sent, as it would have carried another user's token or none.
 */
export class NotSignedInAsError extends Error {
  readonly uid: string;

  constructor(uid: string) {
    super(`${uid} is no longer signed in`);
    this.name = 'NotSignedInAsError';
    this.uid = uid;
  }
}

/** True for a call the service did not answer within its time limit. */
export function isTimeout(cause: unknown): boolean {
  return cause instanceof NetworkRequesterError && cause.timedOut;
}

/** The service's own text in a failed call's body: its `message`, else its `error`. */
export function serviceErrorText(cause: unknown): string | undefined {
  return cause instanceof NetworkRequesterError ? errorBodyText(cause.data) : undefined;
}

/** The `message`, else the `error`, of a parsed error body; undefined when it has neither. */
export function errorBodyText(body: unknown): string | undefined {
  if (typeof body !== 'object' || body === null) return undefined;
  const { message, error } = body as { message?: unknown; error?: unknown };
  if (typeof message === 'string' && message !== '') return message;
  return typeof error === 'string' && error !== '' ? error : undefined;
}

/** The HTTP status of a failed call, undefined for any other error. */
export function errorStatus(cause: unknown): number | undefined {
  return cause instanceof NetworkRequesterError ? cause.status : undefined;
}
