// POST /api/v1/organization/{orgId}/invites/{inviteId}/resend: sends an open invite again.
import { useMutation } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import { organizationPath } from './organization-path';

export async function resendInvite({
  orgId,
  inviteId,
}: {
  orgId: string;
  inviteId: string;
}): Promise<void> {
  await networkRequester.post(
    `${organizationPath(orgId)}/invites/${encodeURIComponent(inviteId)}/resend`,
  );
}

export function useResendInvite() {
  return useMutation({
    mutationKey: ['organization', 'resend-invite'],
    mutationFn: (input: { orgId: string; inviteId: string }) => resendInvite(input),
  });
}
