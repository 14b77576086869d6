// POST /api/v1/organization/invites/accept: joins the signed-in user to the inviting organisation.
import { mutationOptions, useMutation } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';

export async function acceptInvite(token: string): Promise<unknown> {
  const { data } = await networkRequester.post('/api/v1/organization/invites/accept', {
    body: { token },
  });
  return data;
}

export const acceptInviteMutation = mutationOptions({
  mutationKey: ['organization', 'invites', 'accept'],
  mutationFn: (token: string) => acceptInvite(token),
});

export function useAcceptInvite() {
  return useMutation(acceptInviteMutation);
}
