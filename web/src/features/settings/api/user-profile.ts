// GET /api/v1/users/current/user-profile: the text that personalises summaries and its
// version (none before the first save).
import { queryOptions, useQuery } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';

export interface CurrentProfile {
  profile: string;
  version: number | null;
}

export async function getUserProfile(): Promise<CurrentProfile> {
  const { data } = await networkRequester.get<{ data?: { profile?: string; version?: number } }>(
    '/api/v1/users/current/user-profile',
  );
  return { profile: data?.data?.profile ?? '', version: data?.data?.version ?? null };
}

export const userProfileQuery = queryOptions({
  queryKey: ['userProfile', 'current'],
  queryFn: getUserProfile,
  staleTime: 60_000,
});

export function useUserProfileQuery(enabled = true) {
  return useQuery({ ...userProfileQuery, enabled });
}
