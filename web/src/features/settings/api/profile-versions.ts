// GET /api/v1/users/current/user-profile/versions: every saved version of the profile.
import { queryOptions, useQuery } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';

export interface ProfileVersion {
  version: number;
  profile?: string;
  created_at?: string;
  source?: string;
  is_current?: boolean;
}

export async function getProfileVersions(): Promise<ProfileVersion[]> {
  const { data } = await networkRequester.get<{ data?: { versions?: ProfileVersion[] } }>(
    '/api/v1/users/current/user-profile/versions',
  );
  return data?.data?.versions ?? [];
}

export const profileVersionsQuery = queryOptions({
  queryKey: ['userProfile', 'versions'],
  queryFn: getProfileVersions,
  staleTime: 60_000,
});

export function useProfileVersionsQuery(enabled = true) {
  return useQuery({ ...profileVersionsQuery, enabled });
}
