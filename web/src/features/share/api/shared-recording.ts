// The public reads of a shared recording, by a link's short code or by its token. They go
// without the visitor's token: the link is the only right needed.
import { queryOptions, useQuery } from '@tanstack/react-query';
import { networkRequester, NetworkRequesterError } from '../../../lib/api/network-requester';
import { serviceErrorText } from '../../../lib/api/errors';
import { isObject } from '../../../lib/chat/normalize';
import { normalizeSharedRecording, type SharedRecording } from '../model/shared-recording';

export type ShareKey =
  { kind: 'code'; code: string | undefined } | { kind: 'token'; token: string | undefined };

/** A failed read with the status the error card is chosen by (500 when no answer came). */
export class SharedRecordingError extends Error {
  readonly status: number;
  constructor(message: string, status: number) {
    super(message);
    this.name = 'SharedRecordingError';
    this.status = status;
  }
}

export const NETWORK_ERROR = 'Network error. Please check your connection and try again.';

export async function fetchSharedRecording(key: ShareKey): Promise<SharedRecording | undefined> {
  const value = key.kind === 'code' ? key.code : key.token;
  if (!value)
    throw new SharedRecordingError(
      key.kind === 'code' ? 'No share code provided' : 'No share token provided',
      400,
    );
  try {
    const { data } = await (key.kind === 'code'
      ? networkRequester.get<unknown>(`/api/v1/share/s/${encodeURIComponent(value)}`, {
          auth: false,
        })
      : networkRequester.get<unknown>('/api/v1/share/shared/recording', {
          auth: false,
          query: { token: value },
        }));
    return normalizeSharedRecording(isObject(data) ? data['data'] : undefined);
  } catch (cause) {
    console.error(`Failed to fetch shared recording by ${key.kind}:`, cause);
    if (cause instanceof NetworkRequesterError && cause.status > 0)
      throw new SharedRecordingError(
        serviceErrorText(cause) ?? cause.message ?? 'Failed to load recording',
        cause.status,
      );
    throw new SharedRecordingError(NETWORK_ERROR, 500);
  }
}

export const sharedRecordingQueryOptions = (key: ShareKey) =>
  queryOptions({
    queryKey: ['shared-recording', key.kind, key.kind === 'code' ? key.code : key.token],
    queryFn: () => fetchSharedRecording(key),
    retry: false,
    staleTime: 60_000,
  });

export function useSharedRecording(key: ShareKey) {
  return useQuery(sharedRecordingQueryOptions(key));
}
