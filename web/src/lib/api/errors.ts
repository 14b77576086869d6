/** A failed service call: `status` is the HTTP status, 0 when no answer arrived; `data` the parsed error body. */
export class NetworkRequesterError extends Error {
  readonly status: number;
  readonly data: unknown;

  constructor(message: string, status: number, data: unknown, cause?: unknown) {
    super(message, cause === undefined ? undefined : { cause });
    this.name = 'NetworkRequesterError';
    this.status = status;
    this.data = data;
  }
}

/** The `error` text of a failed call's reply body, when the service sent one. */
export function replyErrorText(cause: unknown): string | undefined {
  if (!(cause instanceof NetworkRequesterError)) return undefined;
  const body = cause.data;
  const error =
    typeof body === 'object' && body !== null ? (body as { error?: unknown }).error : undefined;
  return typeof error === 'string' && error !== '' ? error : undefined;
}
