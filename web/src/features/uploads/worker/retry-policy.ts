// When a failed upload is tried again. Finality comes from the HTTP status a failure
// carries, never from digits in its text: recording ids, paths and signed addresses are
// full of them.
import { NetworkRequesterError } from '../../../lib/api/errors';
import { HostError } from '../../../platform/host';

export const MAX_FAILURES = 5;
export const BASE_DELAY_MS = 30_000;
export const MAX_DELAY_MS = 600_000;

const FINAL_STATUSES = new Set([400, 401, 403, 404]);
// The host's upload command names the storage's answer at the start of its text.
const STORAGE_STATUS = /^S3 upload failed with status (\d{3})\b/;

/** The HTTP status of a failed service or storage request, when the failure has one. */
export function failureStatus(error: unknown): number | undefined {
  if (error instanceof NetworkRequesterError) return error.status || undefined;
  if (error instanceof HostError && error.command === 'upload_file_to_url') {
    const match = STORAGE_STATUS.exec(error.message);
    return match ? Number(match[1]) : undefined;
  }
  return undefined;
}

/** A refusal that another attempt would meet again. */
export function isPermanentFailure(error: unknown): boolean {
  const status = failureStatus(error);
  return status !== undefined && FINAL_STATUSES.has(status);
}

/** The create call's answer when the recording is already on the service. */
export function isAlreadyCreated(error: unknown): boolean {
  return error instanceof NetworkRequesterError && error.status === 409;
}

/** Milliseconds to wait after the n-th failure: 60, 120, 240, 480 s for n = 1..4. */
export function retryDelayMs(failures: number): number {
  return Math.min(BASE_DELAY_MS * 2 ** failures, MAX_DELAY_MS);
}
