// GET /api/v1/users/current/user-profile/versions/{version}: one past version, read-only.
import { mutationOptions, useMutation } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import type { ProfileVersion } from './profile-versions';

export async function getProfileVersion(version: number): Promise<ProfileVersion> {
  const { data } = await networkRequester.get<{ data?: ProfileVersion }>(
    `/api/v1/users/current/user-profile/versions/${version}`,
  );
  if (!data?.data) throw new Error(`Profile version ${version}: no data in response`);
  return data.data;
}

// Fetched on the user's demand, not kept: a mutation rather than a cached query.
export const profileVersionMutation = mutationOptions({
  mutationKey: ['userProfile', 'version'],
  mutationFn: (version: number) => getProfileVersion(version),
});

export function useFetchProfileVersion() {
  return useMutation(profileVersionMutation);
}
