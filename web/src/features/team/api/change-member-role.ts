// PATCH /api/v1/organization/{orgId}/members/{userId} {role}: makes a member an admin or back.
import { useMutation, useQueryClient } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import {
  editCachedOrganization,
  organizationKey,
} from '../../../lib/organization/api/current-organization';
import type { Organization } from '../../../lib/organization/organization';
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

interface RoleChange {
  orgId: string;
  userId: string;
  role: string;
}

/** Shows the new role at once and puts the previous one back when the service refuses it. */
export function useChangeMemberRole() {
  const queryClient = useQueryClient();
  const setRole = (userId: string, role: string) =>
    editCachedOrganization(queryClient, (org) => ({
      ...org,
      members: org.members.map((member) =>
        member.userId === userId ? { ...member, role } : member,
      ),
    }));
  return useMutation({
    mutationKey: ['organization', 'change-member-role'],
    mutationFn: (input: RoleChange) => changeMemberRole(input),
    onMutate: ({ userId, role }: RoleChange) => {
      const previous = queryClient
        .getQueriesData<Organization>({ queryKey: organizationKey })
        .flatMap(([, org]) => org?.members ?? [])
        .find((member) => member.userId === userId)?.role;
      setRole(userId, role);
      return { previous };
    },
    onError: (_cause, { userId }, context) => {
      if (context?.previous) setRole(userId, context.previous);
    },
  });
}
