// POST /api/v1/custom-templates: a new template; fields without a value stay out of the body.
import {
  mutationOptions,
  useMutation,
  useQueryClient,
  type QueryClient,
} from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import {
  normalizeTemplate,
  type CustomTemplate,
  type TemplateSection,
} from '../model/custom-templates';

export interface NewTemplate {
  name: string;
  description?: string;
  icon?: string;
  meeting_context?: string;
  sections: TemplateSection[];
  generate_action_items?: boolean;
  generate_mind_map?: boolean;
  category?: string;
  routing_instructions?: string;
}

export async function createCustomTemplate(fields: NewTemplate): Promise<CustomTemplate> {
  const body = {
    ...fields,
    generate_action_items: fields.generate_action_items ?? true,
    generate_mind_map: fields.generate_mind_map ?? false,
  };
  const { data } = await networkRequester.post<{ data?: Record<string, unknown> }>(
    '/api/v1/custom-templates',
    { body: Object.fromEntries(Object.entries(body).filter(([, value]) => value !== undefined)) },
  );
  if (!data?.data) throw new Error('Create template: no data in response');
  return normalizeTemplate(data.data);
}

export function createCustomTemplateMutation(queryClient: QueryClient) {
  return mutationOptions({
    mutationKey: ['customTemplates', 'create'],
    mutationFn: (fields: NewTemplate) => createCustomTemplate(fields),
    onSuccess: () => queryClient.invalidateQueries({ queryKey: ['customTemplates'] }),
  });
}

export function useCreateCustomTemplate() {
  const queryClient = useQueryClient();
  return useMutation(createCustomTemplateMutation(queryClient));
}
