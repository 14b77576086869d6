// GET /api/v1/organization/invites/{token}: the organisation an invite link leads to, so the
// user can be asked before joining it.
import { queryOptions } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';

export interface InviteDetails {
  organizationId: string;
  organizationName: string | null;
  role: string;
}

export async function fetchInviteDetails(token: string): Promise<InviteDetails> {
  const { data } = await networkRequester.get<{ data?: Partial<InviteDetails> }>(
    `/api/v1/organization/invites/${encodeURIComponent(token)}`,
  );
  const details = data?.data;
  if (!details?.organizationId) throw new Error('The invitation could not be read');
  return {
    organizationId: details.organizationId,
    organizationName: details.organizationName ?? null,
    role: details.role ?? 'member',
  };
}

export const inviteDetailsQuery = (token: string) =>
  queryOptions({
    queryKey: ['organization', 'invites', token],
    queryFn: () => fetchInviteDetails(token),
    staleTime: 0,
    retry: false,
  });
