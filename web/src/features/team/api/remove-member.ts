// PATCH /api/v1/organization/{orgId}/members/{userId} {status: "removed"}: takes a member out.
import { useMutation, useQueryClient } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import { editCachedOrganization } from '../../../lib/organization/api/current-organization';
import { organizationPath } from './organization-path';

export async function removeMember({
  orgId,
  userId,
}: {
  orgId: string;
  userId: string;
}): Promise<void> {
  await networkRequester.patch(`${organizationPath(orgId)}/members/${encodeURIComponent(userId)}`, {
    body: { status: 'removed' },
  });
}

/** The member leaves the organisation's list once the service confirms it. */
export function useRemoveMember() {
  const queryClient = useQueryClient();
  return useMutation({
    mutationKey: ['organization', 'remove-member'],
    mutationFn: (input: { orgId: string; userId: string }) => removeMember(input),
    onSuccess: (_done, { userId }) =>
      editCachedOrganization(queryClient, (org) => ({
        ...org,
        members: org.members.filter((member) => member.userId !== userId),
      })),
  });
}
