// POST /api/v1/organization/{orgId}/invites: invites an address as a member.
import { useMutation } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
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

export function useInviteMember() {
  return useMutation({
    mutationKey: ['organization', 'invite-member'],
    mutationFn: (input: { orgId: string; email: string }) => inviteMember(input),
  });
}
