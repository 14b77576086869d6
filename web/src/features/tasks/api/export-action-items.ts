// POST /api/v2/integrations/{provider}/export: sends tasks to a connected service.
import { mutationOptions, useMutation } from '@tanstack/react-query';
import { serviceErrorText } from '../../../lib/api/errors';
import { networkRequester } from '../../../lib/api/network-requester';
import type { IntegrationProvider } from '../../../lib/integrations/providers';

export type ExportResult = { success: true } | { success: false; error: string };

export async function exportActionItems(
  provider: IntegrationProvider,
  ids: string[],
): Promise<ExportResult> {
  try {
    const { data } = await networkRequester.post<{ success?: boolean; error?: string } | null>(
      `/api/v2/integrations/${provider}/export`,
      { body: { action_item_ids: ids } },
    );
    if (data?.success === false) return { success: false, error: data.error || 'Export failed' };
    return { success: true };
  } catch (cause) {
    const message = cause instanceof Error ? cause.message : '';
    return { success: false, error: serviceErrorText(cause) ?? (message || 'Export failed') };
  }
}

/** Never fails: a refused export is a result with the text to show. */
export const exportActionItemsMutation = mutationOptions({
  mutationKey: ['integrations', 'export'],
  mutationFn: ({ provider, ids }: { provider: IntegrationProvider; ids: string[] }) =>
    exportActionItems(provider, ids),
});

export function useExportActionItems() {
  return useMutation(exportActionItemsMutation);
}
