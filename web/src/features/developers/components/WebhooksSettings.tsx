// Webhooks: the list with its switches, adding one and deleting one.
import { Trash2 } from 'lucide-react';
import { useState } from 'react';
import { ConfirmDialog } from '../../../components/settings/Dialog';
import { SettingsPageHeader, Switch } from '../../../components/settings/SettingsRows';
import { systemAlert } from '../../../platform/system-dialogs';
import { useCreateWebhook } from '../api/create-webhook';
import { useDeleteWebhook } from '../api/delete-webhook';
import { useUpdateWebhook } from '../api/update-webhook';
import { useWebhooksQuery } from '../api/webhooks';
import { shortAddress, triggeredAt, type Webhook } from '../model/developer-access';
import { AddItemDialog } from './AddItemDialog';
import { buttonStyles, EmptyState, ShimmerRows } from './ListPlaceholder';

export function WebhooksSettings() {
  const webhooks = useWebhooksQuery();
  const create = useCreateWebhook();
  const update = useUpdateWebhook();
  const remove = useDeleteWebhook();
  const [adding, setAdding] = useState(false);
  const [address, setAddress] = useState('');
  const [deleting, setDeleting] = useState<Webhook | null>(null);

  async function submit() {
    try {
      const { warning } = await create.mutateAsync({ webhookUrl: address.trim(), isEnabled: true });
      if (warning) await systemAlert(warning);
      setAdding(false);
      setAddress('');
    } catch (cause) {
      console.error('Failed to create webhook:', cause);
      await systemAlert('Failed to create webhook. Please check the URL and try again.');
    }
  }

  async function confirmDelete(webhook: Webhook) {
    try {
      await remove.mutateAsync(webhook.id);
      setDeleting(null);
    } catch (cause) {
      console.error('Failed to delete webhook:', cause);
      await systemAlert('Failed to delete webhook. Please try again.');
    }
  }

  const list = webhooks.data ?? [];
  return (
    <div data-section="webhooks" className="mx-auto max-w-2xl">
      <SettingsPageHeader
        backTo="/app/settings/developers"
        title="Webhooks"
        actions={
          <button type="button" className={buttonStyles.primary} onClick={() => setAdding(true)}>
            Add Webhook
          </button>
        }
      />
      {webhooks.isLoading ? (
        <ShimmerRows />
      ) : list.length === 0 ? (
        <EmptyState
          title="No webhooks configured"
          line="Add a webhook to receive recording events"
        />
      ) : (
        <ul className="divide-y divide-gray-100 rounded-2xl border border-gray-200">
          {list.map((webhook) => (
            <li key={webhook.id} className="flex items-center gap-3 px-4 py-3">
              <div className="min-w-0 flex-1">
                <p className="flex items-center gap-2 text-sm font-medium text-gray-900">
                  <span className="truncate">{webhook.webhookUrl}</span>
                  {webhook.lastError && (
                    <span className="rounded bg-red-50 px-1.5 py-0.5 text-[11px] font-medium text-red-600">
                      Error
                    </span>
                  )}
                </p>
                <p className="text-xs text-gray-500">
                  Last triggered: {triggeredAt(webhook.lastTriggeredAt)}
                </p>
                {webhook.lastError && <p className="text-xs text-red-600">{webhook.lastError}</p>}
              </div>
              <Switch
                label={`Enable ${webhook.webhookUrl}`}
                checked={webhook.isEnabled}
                onToggle={() =>
                  void update
                    .mutateAsync({ id: webhook.id, isEnabled: !webhook.isEnabled })
                    .catch((cause: unknown) => console.error('Failed to update webhook:', cause))
                }
              />
              <button
                type="button"
                title="Delete webhook"
                aria-label="Delete webhook"
                disabled={remove.isPending}
                onClick={() => setDeleting(webhook)}
                className="rounded-lg p-2 text-red-600 hover:bg-red-50 disabled:opacity-50"
              >
                <Trash2 className="h-4 w-4" />
              </button>
            </li>
          ))}
        </ul>
      )}

      <AddItemDialog
        open={adding}
        title="Add Webhook"
        description="Configure a new webhook endpoint"
        label="Webhook URL"
        hint="We'll send POST requests to this URL when recordings are processed"
        placeholder="https://..."
        inputType="url"
        submitLabel="Add Webhook"
        value={address}
        pending={create.isPending}
        onChange={setAddress}
        onSubmit={() => void submit()}
        onClose={() => setAdding(false)}
        onCancel={() => {
          setAdding(false);
          setAddress('');
        }}
      />
      <ConfirmDialog
        open={deleting !== null}
        onClose={() => setDeleting(null)}
        title="Delete Webhook"
        confirmLabel="Delete Webhook"
        pending={remove.isPending}
        onConfirm={() => deleting && void confirmDelete(deleting)}
      >
        <p>Are you sure you want to delete this webhook?</p>
        <p className="mt-1 break-all font-mono text-xs text-gray-500">
          {deleting && shortAddress(deleting.webhookUrl)}
        </p>
      </ConfirmDialog>
    </div>
  );
}
