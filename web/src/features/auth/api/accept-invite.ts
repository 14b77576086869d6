// POST /api/v1/organization/invites/accept: joins the signed-in user to the inviting organisation.
import { networkRequester } from '../../../lib/api/network-requester';

export async function acceptInvite(token: string): Promise<unknown> {
  const { data } = await networkRequester.post('/api/v1/organization/invites/accept', {
    body: { token },
  });
  return data;
}
