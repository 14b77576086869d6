// POST /api/v1/share/recordings/{recordingId}/share: creates the link, or renews an
// existing one with a new validity.
import { useMutation, useQuery } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import { isObject } from '../../../lib/chat/normalize';
import { durationOfExpiry, type ShareDuration, type ShareStatus } from '../model/share-status';

export interface CreatedShareLink {
  success: boolean;
  shareLink: string | null;
  expiresAt: string | null;
}

export async function createShareLink(
  recordingId: string,
  expiresIn: ShareDuration,
): Promise<CreatedShareLink> {
  const { data } = await networkRequester.post<unknown>(
    `/api/v1/share/recordings/${encodeURIComponent(recordingId)}/share`,
    { body: { expiresIn } },
  );
  const body = isObject(data) && isObject(data['data']) ? data['data'] : {};
  return {
    success: body['success'] === true,
    shareLink: typeof body['shareLink'] === 'string' ? body['shareLink'] : null,
    expiresAt: typeof body['expiresAt'] === 'string' ? body['expiresAt'] : null,
  };
}

export const createShareLinkMutation = (recordingId: string) => ({
  mutationFn: (expiresIn: ShareDuration) => createShareLink(recordingId, expiresIn),
});

export function useCreateShareLink(recordingId: string) {
  return useMutation(createShareLinkMutation(recordingId));
}

/**
 * The link of a recording that is shared when the status names none: the service hands a
 * link out only from this call, so it is asked at the duration the link already has.
 */
export function useExistingShareLink(recordingId: string, status: ShareStatus | undefined) {
  const needed = Boolean(status?.isShared && !status.isExpired && !status.shareLink);
  const expiresIn = durationOfExpiry(status?.shareExpiresAt ?? null);
  return useQuery({
    queryKey: ['share-link', recordingId, expiresIn],
    queryFn: () => createShareLink(recordingId, expiresIn),
    enabled: needed,
    staleTime: Infinity,
    gcTime: 0,
    retry: false,
  });
}
