// POST /api/v1/organization/{orgId}/invites: invites an address as a member.
import { useMutation, useQueryClient } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import { editCachedOrganization } from '../../../lib/organization/api/current-organization';
import { organizationPath } from './organization-path';

/** Answers the new invite's id. */
export async function inviteMember({
  orgId,
  email,
}: {
  orgId: string;
  email: string;
}): Promise<string> {
  const { data } = await networkRequester.post<{ id?: string }>(
    `${organizationPath(orgId)}/invites`,
    {
      body: { email },
    },
  );
  return data?.id ?? '';
}

const INVITE_TTL_MS = 7 * 86_400_000;

/** The new invite joins the organisation's open invites. */
export function useInviteMember() {
  const queryClient = useQueryClient();
  return useMutation({
    mutationKey: ['organization', 'invite-member'],
    mutationFn: (input: { orgId: string; email: string }) => inviteMember(input),
    onSuccess: (id, { email }) => {
      const now = Date.now();
      const invite = {
        id,
        email,
        role: 'member',
        createdAt: new Date(now).toISOString(),
        expiresAt: new Date(now + INVITE_TTL_MS).toISOString(),
      };
      editCachedOrganization(queryClient, (org) => ({
        ...org,
        invites: [...org.invites, invite],
      }));
    },
  });
}
