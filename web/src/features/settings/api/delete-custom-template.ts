// DELETE /api/v1/custom-templates/{id}.
import {
  mutationOptions,
  useMutation,
  useQueryClient,
  type QueryClient,
} from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';

export async function deleteCustomTemplate(id: string): Promise<void> {
  await networkRequester.delete(`/api/v1/custom-templates/${encodeURIComponent(id)}`);
}

export function deleteCustomTemplateMutation(queryClient: QueryClient) {
  return mutationOptions({
    mutationKey: ['customTemplates', 'delete'],
    mutationFn: (id: string) => deleteCustomTemplate(id),
    onSuccess: () => queryClient.invalidateQueries({ queryKey: ['customTemplates'] }),
  });
}

export function useDeleteCustomTemplate() {
  const queryClient = useQueryClient();
  return useMutation(deleteCustomTemplateMutation(queryClient));
}
