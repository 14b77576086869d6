// GET /api/v1/app-defaults: the user's default app for each kind of task, read once per
// signed-in user. Without them every task shows the picture of its kind.
import { queryOptions, useQuery } from '@tanstack/react-query';
import {
  parseDefaultProviders,
  type DefaultProviders,
} from '../../../lib/action-items/action-icons';
import { networkRequester } from '../../../lib/api/network-requester';

export async function fetchDefaultProviders(): Promise<DefaultProviders> {
  try {
    const { data } = await networkRequester.get('/api/v1/app-defaults');
    return parseDefaultProviders(data);
  } catch (cause) {
    console.error('Failed to load app defaults:', cause);
    return {};
  }
}

export function appDefaultsQueryOptions(uid: string | null) {
  return queryOptions({
    queryKey: ['appDefaults', uid] as const,
    queryFn: fetchDefaultProviders,
    staleTime: Infinity,
    enabled: uid !== null,
  });
}

const NO_DEFAULTS: DefaultProviders = {};

export function useDefaultProviders(uid: string | null): DefaultProviders {
  return useQuery(appDefaultsQueryOptions(uid)).data ?? NO_DEFAULTS;
}
