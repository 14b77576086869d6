// Addresses of the transcript-edit service. Ids and labels go into the path escaped: a label
// is whatever the service or a user wrote, and must not reach another route.
const part = encodeURIComponent;

export const transcriptEditV2 = (recordingId: string, rest: string) =>
  `/api/v2/transcript-edit/${part(recordingId)}/${rest}`;

export const transcriptEditV1 = (recordingId: string, rest: string) =>
  `/api/v1/transcript-edit/${part(recordingId)}/${rest}`;

export const pathPart = part;

/** The payload of a reply, whether or not the service wrapped it in `data`. */
export function replyBody(body: unknown): Record<string, unknown> {
  if (typeof body !== 'object' || body === null) return {};
  const wrapped = (body as { data?: unknown }).data;
  if (typeof wrapped === 'object' && wrapped !== null && !Array.isArray(wrapped))
    return wrapped as Record<string, unknown>;
  return body as Record<string, unknown>;
}
