// PUT /api/v1/integrations/webhooks/{id}: switches a webhook on or off.
import {
  mutationOptions,
  useMutation,
  useQueryClient,
  type QueryClient,
} from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import { webhookAnswer, type WebhookAnswer } from './webhook-answer';

export interface WebhookSwitch {
  id: string;
  isEnabled: boolean;
}

export async function updateWebhook({ id, isEnabled }: WebhookSwitch): Promise<WebhookAnswer> {
  const { data } = await networkRequester.put<{ integration?: unknown; warning?: unknown }>(
    `/api/v1/integrations/webhooks/${encodeURIComponent(id)}`,
    { body: { isEnabled } },
  );
  return webhookAnswer(data);
}

export function updateWebhookMutation(queryClient: QueryClient) {
  return mutationOptions({
    mutationKey: ['webhooks', 'update'],
    mutationFn: (change: WebhookSwitch) => updateWebhook(change),
    onSuccess: () => queryClient.invalidateQueries({ queryKey: ['webhooks'] }),
  });
}

export function useUpdateWebhook() {
  const queryClient = useQueryClient();
  return useMutation(updateWebhookMutation(queryClient));
}
