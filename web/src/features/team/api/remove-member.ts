// PATCH /api/v1/organization/{orgId}/members/{userId} {status: "removed"}: takes a member out.
import { useMutation } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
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

export function useRemoveMember() {
  return useMutation({
    mutationKey: ['organization', 'remove-member'],
    mutationFn: (input: { orgId: string; userId: string }) => removeMember(input),
  });
}
