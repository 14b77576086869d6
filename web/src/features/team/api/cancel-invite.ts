// DELETE /api/v1/organization/{orgId}/invites/{inviteId}: withdraws an open invite.
import { useMutation, useQueryClient } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import { editCachedOrganization } from '../../../lib/organization/api/current-organization';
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

/** The invite leaves the organisation's open invites once the service confirms it. */
export function useCancelInvite() {
  const queryClient = useQueryClient();
  return useMutation({
    mutationKey: ['organization', 'cancel-invite'],
    mutationFn: (input: { orgId: string; inviteId: string }) => cancelInvite(input),
    onSuccess: (_done, { inviteId }) =>
      editCachedOrganization(queryClient, (org) => ({
        ...org,
        invites: org.invites.filter((invite) => invite.id !== inviteId),
      })),
  });
}
