// Sending the reviewed task to one connected service, with the toasts that report it;
// which service is being sent to shows on its button until the answer comes.
import { useState } from 'react';
import type { TaskCard } from '../../../lib/action-items/types';
import { PROVIDER_NAMES, type IntegrationProvider } from '../../../lib/integrations/providers';
import { toastError, toastSuccess } from '../../../lib/toast';
import type { ExportResult } from '../api/export-action-items';

export interface ExportDetails {
  destinationApp: IntegrationProvider;
  exportChannel: 'integration_export';
}

interface ReviewExportDeps {
  action: TaskCard;
  exportToProvider: (provider: IntegrationProvider, ids: string[]) => Promise<ExportResult>;
  onActionExported: (card: TaskCard, details: ExportDetails) => void;
  /** Runs after a successful export (the modal review closes). */
  afterSuccess: () => void;
}

export function useReviewExport({
  action,
  exportToProvider,
  onActionExported,
  afterSuccess,
}: ReviewExportDeps) {
  const [exportingTo, setExportingTo] = useState<IntegrationProvider | null>(null);

  const exportTo = async (provider: IntegrationProvider) => {
    setExportingTo(provider);
    try {
      const result = await exportToProvider(provider, [action.id]);
      if (!result.success) {
        toastError(result.error || 'Export failed');
        return;
      }
      toastSuccess(`Exported to ${PROVIDER_NAMES[provider]}`);
      onActionExported(action, { destinationApp: provider, exportChannel: 'integration_export' });
      afterSuccess();
    } finally {
      setExportingTo(null);
    }
  };

  return { exportingTo, exportTo };
}
