// PATCH /api/v1/organization/{orgId}/members/{userId} {role}: makes a member an admin or back.
import { useMutation } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import { organizationPath } from './organization-path';

export async function changeMemberRole({
  orgId,
  userId,
  role,
}: {
  orgId: string;
  userId: string;
  role: string;
}): Promise<void> {
  await networkRequester.patch(`${organizationPath(orgId)}/members/${encodeURIComponent(userId)}`, {
    body: { role },
  });
}

export function useChangeMemberRole() {
  return useMutation({
    mutationKey: ['organization', 'change-member-role'],
    mutationFn: (input: { orgId: string; userId: string; role: string }) => changeMemberRole(input),
  });
}
