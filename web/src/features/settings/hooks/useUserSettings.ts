// The user's settings with their optimistic one-key update, as the settings screens use them.
import { useUpdateSetting } from '../api/update-setting';
import { useUserSettingsQuery } from '../../../lib/settings/api/user-settings';

export function useUserSettings() {
  const query = useUserSettingsQuery();
  const update = useUpdateSetting();
  return {
    settings: query.data,
    isLoading: query.isLoading,
    updateSetting: update.mutateAsync,
    isUpdating: update.isPending,
  };
}
