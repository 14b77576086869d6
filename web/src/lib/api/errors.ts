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
