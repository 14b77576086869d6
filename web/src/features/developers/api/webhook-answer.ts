// The answer to creating or switching a webhook: the webhook and the service's warning.
import { camelizeKeys } from '../model/camel-keys';
import type { Webhook } from '../model/developer-access';

export interface WebhookAnswer {
  webhook: Webhook;
  warning?: string;
}

export function webhookAnswer(
  data: { integration?: unknown; warning?: unknown } | null | undefined,
): WebhookAnswer {
  return {
    webhook: camelizeKeys<Webhook>(data?.integration),
    ...(typeof data?.warning === 'string' ? { warning: data.warning } : {}),
  };
}
