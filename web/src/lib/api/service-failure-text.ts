// What a failed service call says to the user: the service's own words when it refused
// with some, else a plain sentence for what went wrong. Never the transport's own text
// (a refused connection) nor a bare "failed with status 500"; those stay in the log.
import { cleanErrorText } from './clean-error-text';
import { errorBodyText, NetworkRequesterError } from './errors';

export const SERVICE_UNREACHABLE = 'Tolvek could not be reached. Check your internet connection.';
export const SERVICE_TROUBLE = 'Tolvek is having trouble right now. Please try again in a moment.';

export function serviceFailureText(cause: unknown): string {
  if (cause instanceof NetworkRequesterError) {
    // A call left unanswered past its limit has its own plain sentence already.
    if (cause.timedOut) return cause.message;
    if (cause.status === 0) return SERVICE_UNREACHABLE;
    if (cause.status >= 500) return SERVICE_TROUBLE;
    return errorBodyText(cause.data) ?? `Tolvek could not do this (error ${cause.status}).`;
  }
  const message = cause instanceof Error ? cause.message : String(cause);
  return cleanErrorText(message) ?? SERVICE_TROUBLE;
}
