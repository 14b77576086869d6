// Which services tasks can be sent to, and the sending itself.
import { useCallback } from 'react';
import type { IntegrationProvider } from '../../../lib/integrations/providers';
import { useExportActionItems } from '../api/export-action-items';
import { NONE_CONNECTED, useIntegrationFlagsQuery } from '../api/integration-statuses';

export function useIntegrationStatuses() {
  const statuses = useIntegrationFlagsQuery();
  const exporter = useExportActionItems();
  const { mutateAsync } = exporter;
  const exportToProvider = useCallback(
    (provider: IntegrationProvider, ids: string[]) => mutateAsync({ provider, ids }),
    [mutateAsync],
  );
  return {
    ...(statuses.data ?? NONE_CONNECTED),
    statusLoading: statuses.isPending,
    isExporting: exporter.isPending,
    exportingProvider: exporter.isPending ? exporter.variables?.provider : undefined,
    exportToProvider,
  };
}
