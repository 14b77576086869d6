// DELETE /api/v1/organization/{orgId}/invites/{inviteId}: withdraws an open invite.
import { useMutation } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import { organizationPath } from './organization-path';

export async function cancelInvite({
  orgId,
  inviteId,
}: {
  orgId: string;
  inviteId: string;
}): Promise<void> {
  await networkRequester.delete(
    `${organizationPath(orgId)}/invites/${encodeURIComponent(inviteId)}`,
  );
}

export function useCancelInvite() {
  return useMutation({
    mutationKey: ['organization', 'cancel-invite'],
    mutationFn: (input: { orgId: string; inviteId: string }) => cancelInvite(input),
  });
}
