// POST /api/v1/share/recordings/{recordingId}/share: creates the link, or renews an
// existing one with a new validity.
import { useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import { isObject } from '../../../lib/chat/normalize';
import type { ShareDuration } from '../model/share-status';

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

export const knownLinkKey = (recordingId: string) => ['share-link', recordingId] as const;

/**
 * Creates or renews the link, and keeps it for the session: the service hands a link out
 * only from this call, so a dialog opened again shows the link it knows without asking.
 */
export function useCreateShareLink(recordingId: string) {
  const queryClient = useQueryClient();
  return useMutation({
    ...createShareLinkMutation(recordingId),
    onSuccess: (created) => {
      if (created.success && created.shareLink)
        queryClient.setQueryData(knownLinkKey(recordingId), created.shareLink);
    },
  });
}

/** The link this session created or renewed for the recording, if any. */
export function useKnownShareLink(recordingId: string): string | null {
  const known = useQuery({
    queryKey: knownLinkKey(recordingId),
    queryFn: () => null as string | null,
    enabled: false,
    staleTime: Infinity,
    gcTime: Infinity,
  });
  return known.data ?? null;
}
