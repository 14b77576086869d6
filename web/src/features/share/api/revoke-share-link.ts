// DELETE /api/v1/share/recordings/{recordingId}/share: the link stops working for everyone.
import { useMutation } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';

export async function revokeShareLink(recordingId: string): Promise<void> {
  await networkRequester.delete(
    `/api/v1/share/recordings/${encodeURIComponent(recordingId)}/share`,
  );
}

export const revokeShareLinkMutation = (recordingId: string) => ({
  mutationFn: () => revokeShareLink(recordingId),
});

export function useRevokeShareLink(recordingId: string) {
  return useMutation(revokeShareLinkMutation(recordingId));
}
