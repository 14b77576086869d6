// PATCH /api/v1/settings/{key}: sets one setting. The screens show the new value at once
// and the old one again when the service refuses; the service's answer then replaces both.
import {
  mutationOptions,
  useMutation,
  useQueryClient,
  type QueryClient,
} from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import { userSettingsQuery, type UserSettings } from '../../../lib/settings/api/user-settings';

export interface SettingChange {
  setting: string;
  value: unknown;
}

export async function updateSingleSetting({
  setting,
  value,
}: SettingChange): Promise<UserSettings> {
  const { data } = await networkRequester.patch<{ settings?: UserSettings }>(
    `/api/v1/settings/${encodeURIComponent(setting)}`,
    { body: { value } },
  );
  return data?.settings ?? {};
}

export function updateSettingMutation(queryClient: QueryClient) {
  const key = userSettingsQuery.queryKey;
  return mutationOptions({
    mutationKey: ['settings', 'update'],
    mutationFn: (change: SettingChange) => updateSingleSetting(change),
    onMutate: async ({ setting, value }) => {
      await queryClient.cancelQueries({ queryKey: key });
      const previous = queryClient.getQueryData(key);
      if (previous) queryClient.setQueryData(key, { ...previous, [setting]: value });
      return { previous };
    },
    onError: (_error, _change, context) => {
      if (context?.previous) queryClient.setQueryData(key, context.previous);
    },
    onSettled: () => queryClient.invalidateQueries({ queryKey: ['settings'] }),
  });
}

export function useUpdateSetting() {
  const queryClient = useQueryClient();
  return useMutation(updateSettingMutation(queryClient));
}
