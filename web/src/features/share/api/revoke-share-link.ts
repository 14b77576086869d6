// DELETE /api/v1/share/recordings/{recordingId}/share: the link stops working for everyone.
import { useMutation, useQueryClient } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import { knownLinkKey } from './create-share-link';

export async function revokeShareLink(recordingId: string): Promise<void> {
  await networkRequester.delete(
    `/api/v1/share/recordings/${encodeURIComponent(recordingId)}/share`,
  );
}

export const revokeShareLinkMutation = (recordingId: string) => ({
  mutationFn: () => revokeShareLink(recordingId),
});

/** A revoked link is gone for good: a new one gets a new address. */
export function useRevokeShareLink(recordingId: string) {
  const queryClient = useQueryClient();
  return useMutation({
    ...revokeShareLinkMutation(recordingId),
    onSuccess: () =>
      queryClient.removeQueries({ queryKey: knownLinkKey(recordingId), exact: true }),
  });
}
