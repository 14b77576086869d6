// API keys: the list, creating a key (its secret shown once) and revoking one.
import { Check, Copy, Trash2 } from 'lucide-react';
import { useState } from 'react';
import { ConfirmDialog, Dialog } from '../../../components/settings/Dialog';
import { SettingsPageHeader } from '../../../components/settings/SettingsRows';
import { writeClipboardText } from '../../../platform/clipboard';
import { systemAlert } from '../../../platform/system-dialogs';
import { useApiKeysQuery } from '../api/api-keys';
import { useCreateApiKey } from '../api/create-api-key';
import { useRevokeApiKey } from '../api/revoke-api-key';
import { keyDate, type ApiKey } from '../model/developer-access';
import { AddItemDialog } from './AddItemDialog';
import { buttonStyles, EmptyState, ShimmerRows } from './ListPlaceholder';

function CreatedKeyDialog({ secret, onDone }: { secret: string | null; onDone: () => void }) {
  const [copied, setCopied] = useState(false);
  async function copy() {
    if (!secret) return;
    try {
      await writeClipboardText(secret);
      setCopied(true);
      setTimeout(() => setCopied(false), 2_000);
    } catch (cause) {
      console.error('Failed to copy:', cause);
    }
  }
  return (
    <Dialog
      open={secret !== null}
      onClose={onDone}
      dismissible={false}
      closeButton={false}
      title="API Key Created"
      description="Copy it now - you won't see it again"
    >
      <div className="flex items-center gap-2 rounded-lg bg-gray-50 p-3">
        <code className="min-w-0 flex-1 break-all font-mono text-sm">{secret}</code>
        <button
          type="button"
          aria-label="Copy key"
          onClick={() => void copy()}
          className="rounded p-1.5 hover:bg-gray-200"
        >
          {copied ? <Check className="h-4 w-4 text-green-600" /> : <Copy className="h-4 w-4" />}
        </button>
      </div>
      <div className="mt-5 flex justify-end">
        <button type="button" className={buttonStyles.primary} onClick={onDone}>
          Done
        </button>
      </div>
    </Dialog>
  );
}

export function ApiKeysSettings() {
  const keys = useApiKeysQuery(false);
  const create = useCreateApiKey();
  const revoke = useRevokeApiKey(false);
  const [creating, setCreating] = useState(false);
  const [name, setName] = useState('');
  // The secret lives here only, while its dialog shows it.
  const [secret, setSecret] = useState<string | null>(null);
  const [revoking, setRevoking] = useState<ApiKey | null>(null);

  async function submit() {
    try {
      const created = await create.mutateAsync({ name: name.trim() });
      create.reset();
      setCreating(false);
      setName('');
      setSecret(created.key ?? '');
    } catch (cause) {
      console.error('Failed to create API key:', cause);
      await systemAlert('Failed to create API key. Please try again.');
    }
  }

  async function confirmRevoke(key: ApiKey) {
    try {
      await revoke.mutateAsync(key.id);
      setRevoking(null);
    } catch (cause) {
      console.error('Failed to revoke API key:', cause);
      await systemAlert('Failed to revoke API key. Please try again.');
    }
  }

  const list = keys.data ?? [];
  return (
    <div data-section="api-keys" className="mx-auto max-w-2xl">
      <SettingsPageHeader
        backTo="/app/settings/developers"
        title="API Keys"
        actions={
          <button type="button" className={buttonStyles.primary} onClick={() => setCreating(true)}>
            Create Key
          </button>
        }
      />
      {keys.isLoading ? (
        <ShimmerRows />
      ) : list.length === 0 ? (
        <EmptyState title="No API keys yet" line="Create an API key to access the Tolvek API" />
      ) : (
        <ul className="divide-y divide-gray-100 rounded-2xl border border-gray-200">
          {list.map((key) => (
            <li key={key.id} className="flex items-center gap-3 px-4 py-3">
              <div className="min-w-0 flex-1">
                <p className="text-sm font-medium text-gray-900">{key.name}</p>
                <p className="font-mono text-xs text-gray-500">
                  {key.keyPrefix}... · Created {keyDate(key.createdAt)}
                  {key.lastUsedAt && <> · Last used {keyDate(key.lastUsedAt)}</>}
                </p>
              </div>
              <button
                type="button"
                title="Revoke key"
                aria-label="Revoke key"
                disabled={revoke.isPending}
                onClick={() => setRevoking(key)}
                className="rounded-lg p-2 text-red-600 hover:bg-red-50 disabled:opacity-50"
              >
                <Trash2 className="h-4 w-4" />
              </button>
            </li>
          ))}
        </ul>
      )}
      <p className="mt-4 text-sm text-gray-500">
        <strong>Note:</strong> API keys grant access to your recordings. Keep them secure and never
        share them publicly.
      </p>

      <AddItemDialog
        open={creating}
        title="Create API Key"
        description="Generate a new API key"
        label="Key Name"
        hint="Give your key a descriptive name to identify its purpose"
        placeholder="My Integration"
        submitLabel="Create Key"
        value={name}
        pending={create.isPending}
        onChange={setName}
        onSubmit={() => void submit()}
        onClose={() => setCreating(false)}
        onCancel={() => {
          setCreating(false);
          setName('');
        }}
      />
      <CreatedKeyDialog secret={secret} onDone={() => setSecret(null)} />
      <ConfirmDialog
        open={revoking !== null}
        onClose={() => setRevoking(null)}
        title="Revoke API Key"
        confirmLabel="Revoke Key"
        pending={revoke.isPending}
        onConfirm={() => revoking && void confirmRevoke(revoking)}
      >
        Are you sure you want to revoke <strong>&quot;{revoking?.name}&quot;</strong>? Any
        applications using this key will no longer be able to access the API.
      </ConfirmDialog>
    </div>
  );
}
