// GET one recording with `include`: the full detail ("all") or only its recording
// ("recording"), by the organisation path for owners and admins.
import { networkRequester, NetworkRequesterError } from '../../../lib/api/network-requester';
import { saveCachedRecordingDetail } from '../../../lib/recordings/cache/recordings-cache';
import type { RecordingDetail } from '../../../lib/recordings/model/types';
import { currentSession } from '../../../lib/session/session-writes';
import { recordingPath, type OrgContext } from './recording-path';

export interface DetailError {
  message: string;
  status?: number;
}

export async function fetchRecordingDetail(
  recordingId: string,
  org?: OrgContext | null,
  include: 'all' | 'recording' = 'all',
): Promise<RecordingDetail> {
  const { data } = await networkRequester.get<{ data?: RecordingDetail }>(
    recordingPath(recordingId, org),
    { query: { include } },
  );
  return (data?.data ?? data) as RecordingDetail;
}

/** Fetches the detail and, when it names its recording, keeps it as the local copy. */
export async function fetchAndCacheRecordingDetail(
  recordingId: string,
  org?: OrgContext | null,
): Promise<RecordingDetail> {
  const session = currentSession();
  const detail = await fetchRecordingDetail(recordingId, org);
  if (detail?.recording?.id) {
    try {
      await saveCachedRecordingDetail(recordingId, detail, session);
    } catch (cause) {
      console.error('[useRecordingDetail] Failed to save local recording detail:', cause);
    }
  }
  return detail;
}

export function toDetailError(cause: unknown): DetailError {
  if (cause instanceof NetworkRequesterError) {
    const body = cause.data;
    const bodyError =
      typeof body === 'object' &&
      body !== null &&
      typeof (body as { error?: unknown }).error === 'string'
        ? (body as { error: string }).error
        : undefined;
    return {
      message: bodyError || cause.message || 'Failed to load recording',
      status: cause.status,
    };
  }
  return {
    message: (cause instanceof Error && cause.message) || 'Failed to load recording details',
  };
}
