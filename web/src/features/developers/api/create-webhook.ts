// POST /api/v1/integrations/webhooks: a new webhook; only the service checks the address.
import {
  mutationOptions,
  useMutation,
  useQueryClient,
  type QueryClient,
} from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import { webhookAnswer, type WebhookAnswer } from './webhook-answer';

export async function createWebhook(body: {
  webhookUrl: string;
  isEnabled: boolean;
}): Promise<WebhookAnswer> {
  const { data } = await networkRequester.post<{ integration?: unknown; warning?: unknown }>(
    '/api/v1/integrations/webhooks',
    { body },
  );
  return webhookAnswer(data);
}

export function createWebhookMutation(queryClient: QueryClient) {
  return mutationOptions({
    mutationKey: ['webhooks', 'create'],
    mutationFn: (body: { webhookUrl: string; isEnabled: boolean }) => createWebhook(body),
    onSuccess: () => queryClient.invalidateQueries({ queryKey: ['webhooks'] }),
  });
}

export function useCreateWebhook() {
  const queryClient = useQueryClient();
  return useMutation(createWebhookMutation(queryClient));
}
