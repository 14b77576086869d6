// GET /api/v1/settings: the user's processing settings (language, theme, model, automatic
// transcription and tagging); keys the interface does not know pass through.
import { queryOptions, useQuery } from '@tanstack/react-query';
import { networkRequester } from '../../api/network-requester';

export interface UserSettings {
  conversationLanguage?: string;
  selectedTheme?: string;
  selectedModel?: string;
  autoTranscription?: boolean;
  autoTagGeneration?: boolean;
  [key: string]: unknown;
}

export async function getUserSettings(): Promise<UserSettings> {
  const { data } = await networkRequester.get<{ settings?: UserSettings }>('/api/v1/settings');
  return data?.settings ?? {};
}

export const userSettingsQuery = queryOptions({
  queryKey: ['settings', 'user'],
  queryFn: getUserSettings,
  staleTime: 5 * 60_000,
});

export function useUserSettingsQuery() {
  return useQuery(userSettingsQuery);
}
