// PUT /api/v1/users/current/user-profile: saves the profile as a new version.
import {
  mutationOptions,
  useMutation,
  useQueryClient,
  type QueryClient,
} from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import { profileVersionsQuery } from './profile-versions';
import { userProfileQuery, type CurrentProfile } from './user-profile';

export async function saveUserProfile(profile: string): Promise<CurrentProfile> {
  const { data } = await networkRequester.put<{ data?: { profile?: string; version?: number } }>(
    '/api/v1/users/current/user-profile',
    { body: { profile } },
  );
  return { profile: data?.data?.profile ?? profile, version: data?.data?.version ?? null };
}

export function saveUserProfileMutation(queryClient: QueryClient) {
  return mutationOptions({
    mutationKey: ['userProfile', 'save'],
    mutationFn: (profile: string) => saveUserProfile(profile),
    onSuccess: (saved) => {
      queryClient.setQueryData(userProfileQuery.queryKey, saved);
      return queryClient.invalidateQueries({ queryKey: profileVersionsQuery.queryKey });
    },
  });
}

export function useSaveUserProfile() {
  const queryClient = useQueryClient();
  return useMutation(saveUserProfileMutation(queryClient));
}
