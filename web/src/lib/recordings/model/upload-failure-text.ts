// The sentence a failed upload shows in the pending list and in toasts, and keeps in the
// outbox row so the list reads the same after a restart. Replies are bodies of any kind
// (JSON, an HTML error page, storage XML, nothing), so only a message field the reply
// names is shown; everything else becomes a plain sentence by status. The raw reply
// stays in the log.
import { cleanErrorText, withoutAddresses } from '../../api/clean-error-text';
import { errorBodyText, NetworkRequesterError } from '../../api/errors';

const FAILED = 'The upload failed';
const RETRIED = ' It will be retried.';
// The host's storage upload: "S3 upload failed with status 403 Forbidden: <body>"; the
// browser's own upload ends after the status.
const STORAGE_REPLY = /^S3 upload failed with status (\d{3})\b[^:]*(?::\s*([\s\S]*))?$/;
// A service call's error as the client words it, kept by rows written before this text.
const SERVICE_REPLY = /^(?:GET|POST|PUT|PATCH|DELETE) \S+ failed with status (\d{3})$/;
// The host could not finish the request: its reason follows.
const REQUEST_FAILED = /^(?:Upload|Network) request failed: ([\s\S]*)$/;
// Reasons of the host's own that say more than "unreachable".
const LOCAL_REASON = /^(?:could not read the file|the storage service)/;
const STORAGE_MESSAGE = /<Message>([^<]+)<\/Message>/;

/** The sentence for `cause`, saying whether another attempt follows. */
export function uploadFailureText(cause: unknown, willRetry = false): string {
  return reason(cause) + (willRetry ? RETRIED : '');
}

/**
 * A stored failure text made fit to show. Rows written before failures were worded kept
 * the raw reply; those are worded now, other texts only lose addresses.
 */
export function shownFailureText(stored: string): string {
  const text = stored.trim();
  if (STORAGE_REPLY.test(text) || SERVICE_REPLY.test(text) || REQUEST_FAILED.test(text))
    return reason(text);
  return looksLikeMarkup(text) ? `${FAILED}.` : (cleanErrorText(text) ?? `${FAILED}.`);
}

function reason(cause: unknown): string {
  if (cause instanceof NetworkRequesterError) {
    if (cause.status === 0) return unreachable('service');
    return byStatus(cause.status, errorBodyText(cause.data));
  }
  const text = (
    cause instanceof Error ? cause.message : typeof cause === 'string' ? cause : ''
  ).trim();
  const storage = STORAGE_REPLY.exec(text);
  if (storage) return byStatus(Number(storage[1]), bodyMessage(storage[2] ?? ''));
  const service = SERVICE_REPLY.exec(text);
  if (service) return byStatus(Number(service[1]), undefined);
  const request = REQUEST_FAILED.exec(text);
  if (request) {
    const detail = request[1]!.trim();
    return LOCAL_REASON.test(detail) ? own(detail) : unreachable('storage service');
  }
  if (text === '' || looksLikeMarkup(text)) return `${FAILED}.`;
  return own(text);
}

function byStatus(status: number, message: string | undefined): string {
  return message ? own(message) : `${FAILED} (HTTP ${status}).`;
}

function unreachable(what: string): string {
  return `${FAILED}: the ${what} could not be reached.`;
}

/** The reply's own words after "The upload failed", without addresses, ending a sentence. */
function own(message: string): string {
  const words = withoutAddresses(message);
  if (words === '' || looksLikeMarkup(words)) return `${FAILED}.`;
  return `${FAILED}: ${words}${/[.!?]$/.test(words) ? '' : '.'}`;
}

/** The message field of a reply body: a JSON object's, or a storage XML error's. */
function bodyMessage(body: string): string | undefined {
  const text = body.trim();
  if (text.startsWith('{')) {
    try {
      return errorBodyText(JSON.parse(text));
    } catch {
      return undefined;
    }
  }
  return STORAGE_MESSAGE.exec(text)?.[1]?.trim() || undefined;
}

function looksLikeMarkup(text: string): boolean {
  return /^\s*[{[<]/.test(text);
}
