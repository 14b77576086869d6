// PATCH /api/v1/custom-templates/{id}: changes a template.
import {
  mutationOptions,
  useMutation,
  useQueryClient,
  type QueryClient,
} from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import { normalizeTemplate, type CustomTemplate } from '../model/custom-templates';

export interface TemplateChanges {
  id: string;
  changes: Record<string, unknown>;
}

export async function updateCustomTemplate({
  id,
  changes,
}: TemplateChanges): Promise<CustomTemplate> {
  const { data } = await networkRequester.patch<{ data?: Record<string, unknown> }>(
    `/api/v1/custom-templates/${encodeURIComponent(id)}`,
    { body: changes },
  );
  if (!data?.data) throw new Error('Update template: no data in response');
  return normalizeTemplate(data.data);
}

export function updateCustomTemplateMutation(queryClient: QueryClient) {
  return mutationOptions({
    mutationKey: ['customTemplates', 'update'],
    mutationFn: (change: TemplateChanges) => updateCustomTemplate(change),
    onSuccess: () => queryClient.invalidateQueries({ queryKey: ['customTemplates'] }),
  });
}

export function useUpdateCustomTemplate() {
  const queryClient = useQueryClient();
  return useMutation(updateCustomTemplateMutation(queryClient));
}
