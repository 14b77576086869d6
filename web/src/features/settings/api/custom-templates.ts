// GET /api/v1/custom-templates: the user's own summary templates, normalised.
import { queryOptions, useQuery } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import { normalizeTemplate, type CustomTemplate } from '../model/custom-templates';

export async function listCustomTemplates(): Promise<CustomTemplate[]> {
  const { data } = await networkRequester.get<{ data?: Record<string, unknown>[] }>(
    '/api/v1/custom-templates',
  );
  return (data?.data ?? []).map(normalizeTemplate);
}

export const customTemplatesQuery = queryOptions({
  queryKey: ['customTemplates', 'list'],
  queryFn: listCustomTemplates,
  staleTime: 2 * 60_000,
});

export function useCustomTemplatesQuery() {
  return useQuery(customTemplatesQuery);
}
