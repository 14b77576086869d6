// GET /api/v1/configs: the choosable themes, models and languages. Never an error for the
// screens: any failure gives the built-in configuration, cached like a real answer.
import { queryOptions, useQuery } from '@tanstack/react-query';
import { networkRequester } from '../../api/network-requester';
import { FALLBACK_CONFIG, summaryConfigFrom, type SummaryConfig } from '../summary-config';

export async function getConfig(): Promise<SummaryConfig> {
  try {
    const { data } = await networkRequester.get<unknown>('/api/v1/configs');
    return summaryConfigFrom(data);
  } catch (cause) {
    console.error('Failed to fetch config, using defaults:', cause);
    return FALLBACK_CONFIG;
  }
}

export const summaryConfigQuery = queryOptions({
  queryKey: ['config', 'app'],
  queryFn: getConfig,
  staleTime: 30 * 60_000,
});

export function useSummaryConfig() {
  const query = useQuery(summaryConfigQuery);
  return {
    config: query.data,
    languages: query.data?.languages ?? [],
    themes: query.data?.themes ?? [],
    models: query.data?.models ?? [],
    isLoading: query.isLoading,
    refresh: query.refetch,
  };
}
