// GET /api/v1/organization/current: the signed-in user's organisation, members and open
// invites. One query for every screen, fresh for five minutes; the team page's changes
// write into it, so the library's members and the settings' Team entry follow at once.
import { queryOptions, useQuery, type QueryClient } from '@tanstack/react-query';
import { networkRequester } from '../../api/network-requester';
import { useAuth } from '../../auth/useAuth';
import { organizationFrom, type Organization } from '../organization';

/** Prefix of every user's organisation query. */
export const organizationKey = ['organization', 'current'] as const;

export async function fetchCurrentOrganization(): Promise<Organization> {
  const { data } = await networkRequester.get<unknown>('/api/v1/organization/current');
  return organizationFrom(data);
}

// The user's id is part of the key, so an answer that arrives for one user can never be
// read by the next.
export const currentOrganizationQuery = (userId: string | undefined) =>
  queryOptions({
    queryKey: [...organizationKey, userId ?? ''] as const,
    queryFn: fetchCurrentOrganization,
    staleTime: 300_000,
    enabled: Boolean(userId),
  });

/** The signed-in user's organisation; disabled while nobody is signed in. */
export function useCurrentOrganization() {
  const { user } = useAuth();
  return useQuery(currentOrganizationQuery(user?.uid));
}

/** Applies a change to every cached organisation answer (there is one per signed-in user). */
export function editCachedOrganization(
  queryClient: QueryClient,
  change: (current: Organization) => Organization,
): void {
  queryClient.setQueriesData<Organization>({ queryKey: organizationKey }, (current) =>
    current ? change(current) : current,
  );
}
