// What a user can do with one task from the list or its review, with the toasts that
// report each outcome. A failed change is rolled back by the list's own hooks.
import { useCallback } from 'react';
import { analytics } from '../../../lib/analytics/analytics';
import { AnalyticsEvents } from '../../../lib/analytics/events';
import type { TaskCard } from '../../../lib/action-items/types';
import { openExternalUrl } from '../../../lib/external-url';
import { PROVIDER_NAMES, type IntegrationProvider } from '../../../lib/integrations/providers';
import { toastError, toastSuccess } from '../../../lib/toast';
import { copyToClipboard } from '../../../platform/clipboard';
import type { ExportResult } from '../api/export-action-items';
import { copyTextOf, mailtoLink } from '../model/task-text';

interface TaskActionDeps {
  deleteActionItem: (id: string) => Promise<unknown>;
  toggleCompletion: (change: { id: string; status: boolean }) => Promise<unknown>;
  exportToProvider: (provider: IntegrationProvider, ids: string[]) => Promise<ExportResult>;
}

export function useTaskActions({
  deleteActionItem,
  toggleCompletion,
  exportToProvider,
}: TaskActionDeps) {
  /** After a successful export: the task leaves the list by being completed. */
  const afterExport = useCallback(
    async (card: TaskCard, provider: IntegrationProvider) => {
      let removed = true;
      try {
        await toggleCompletion({ id: card.id, status: true });
      } catch (cause) {
        removed = false;
        console.error('Failed to mark exported action as completed:', cause);
        toastError("Action sent, but we couldn't remove it from the list.");
      }
      analytics.track(AnalyticsEvents.ACTION_EXPORTED_EXTERNAL_APP, {
        action_item_id: card.id,
        recording_id: card.recordingId ?? '',
        action_type: card.type,
        destination_app: provider,
        bulk_operation: false,
        export_channel: 'integration_export',
        was_removed_from_list: removed,
      });
    },
    [toggleCompletion],
  );

  /** Sends the task; true when the service took it. */
  const sendTo = useCallback(
    async (card: TaskCard, provider: IntegrationProvider): Promise<boolean> => {
      const result = await exportToProvider(provider, [card.id]);
      if (!result.success) {
        toastError(result.error || 'Export failed');
        return false;
      }
      toastSuccess(`Exported to ${PROVIDER_NAMES[provider]}`);
      return true;
    },
    [exportToProvider],
  );

  const exportTask = useCallback(
    async (card: TaskCard, provider: IntegrationProvider) => {
      if (await sendTo(card, provider)) await afterExport(card, provider);
    },
    [afterExport, sendTo],
  );

  const markDone = useCallback(
    async (card: TaskCard) => {
      try {
        await toggleCompletion({ id: card.id, status: true });
        toastSuccess('Marked as done');
      } catch {
        toastError('Failed to mark as done');
      }
    },
    [toggleCompletion],
  );

  const copy = useCallback(async (card: TaskCard) => {
    if ((await copyToClipboard(copyTextOf(card))) === 'copied') toastSuccess('Copied');
    else toastError('Failed to copy');
  }, []);

  const remove = useCallback(
    async (card: TaskCard) => {
      try {
        await deleteActionItem(card.id);
        toastSuccess('Action deleted');
      } catch {
        toastError('Failed to delete');
      }
    },
    [deleteActionItem],
  );

  /** An e-mail is reviewed in the user's mail program. */
  const openMail = useCallback((card: TaskCard) => {
    const link = mailtoLink(card);
    if (!link) {
      toastError('Email data missing');
      return;
    }
    void openExternalUrl(link);
  }, []);

  return { sendTo, afterExport, exportTask, markDone, copy, remove, openMail };
}
