// The profile editor's data: the saved profile and its version, the list of versions, the
// save, and fetching one past version.
import { useFetchProfileVersion } from '../api/profile-version';
import { useProfileVersionsQuery } from '../api/profile-versions';
import { useSaveUserProfile } from '../api/save-user-profile';
import { useUserProfileQuery } from '../api/user-profile';

export function useUserProfile(enabled = true) {
  const current = useUserProfileQuery(enabled);
  const versions = useProfileVersionsQuery(enabled);
  const save = useSaveUserProfile();
  const fetchVersion = useFetchProfileVersion();
  return {
    profile: current.data?.profile ?? '',
    currentVersion: current.data?.version ?? null,
    isLoading: current.isLoading,
    versions: versions.data ?? [],
    isLoadingVersions: versions.isFetching,
    refreshVersions: versions.refetch,
    updateProfile: save.mutateAsync,
    isSaving: save.isPending,
    fetchVersion: fetchVersion.mutateAsync,
    isFetchingVersion: fetchVersion.isPending,
  };
}
