// One task-manager service: its status, connect or disconnect, and for ClickUp the list
// exported tasks go to.
import { useQueryClient } from '@tanstack/react-query';
import { Loader2 } from 'lucide-react';
import { useState } from 'react';
import { serviceErrorText } from '../../../lib/api/errors';
import {
  PROVIDER_LOGOS,
  PROVIDER_NAMES,
  type IntegrationProvider,
} from '../../../lib/integrations/providers';
import { INTEGRATION_FLAGS_KEY } from '../../../lib/integrations/status';
import { toastError, toastSuccess } from '../../../lib/toast';
import { useDisconnectIntegration } from '../api/disconnect';
import { integrationStatusQueryOptions, useIntegrationStatus } from '../api/integration-status';
import { ClickUpListChooser } from './ClickUpListChooser';
import { DisconnectDialog } from './DisconnectDialog';

interface IntegrationCardProps {
  provider: IntegrationProvider;
  description: string;
  connecting: boolean;
  onConnect: (provider: IntegrationProvider) => void;
}

export function IntegrationCard({
  provider,
  description,
  connecting,
  onConnect,
}: IntegrationCardProps) {
  const queryClient = useQueryClient();
  const status = useIntegrationStatus(provider);
  const [confirming, setConfirming] = useState(false);
  const disconnector = useDisconnectIntegration();
  const name = PROVIDER_NAMES[provider];
  // The task lists' export menus follow at once, not when their flags go stale.
  const refresh = () => {
    void queryClient.invalidateQueries({
      queryKey: integrationStatusQueryOptions(provider).queryKey,
    });
    void queryClient.invalidateQueries({ queryKey: INTEGRATION_FLAGS_KEY });
  };

  if (!status.data) {
    return (
      <div
        aria-busy="true"
        aria-label={`${name} status loading`}
        className="h-[76px] animate-pulse rounded-2xl bg-[#F3F3F3]"
      />
    );
  }
  const { connected, accounts } = status.data;
  const account = accounts[0];
  const accountLine = account?.display_name
    ? account.email
      ? `${account.display_name} (${account.email})`
      : account.display_name
    : account?.email;

  const disconnect = async () => {
    try {
      await disconnector.mutateAsync({ provider, accountId: account?.id });
      toastSuccess(`${name} disconnected`);
      setConfirming(false);
      refresh();
    } catch (cause) {
      console.error(`Failed to disconnect ${provider}:`, cause);
      toastError(serviceErrorText(cause) ?? 'Failed to disconnect');
    }
  };

  return (
    <article
      data-provider={provider}
      aria-label={name}
      className="rounded-2xl border border-[#EEEEEE] bg-white p-4"
    >
      <div className="flex items-center gap-3">
        <img src={PROVIDER_LOGOS[provider]} alt="" className="h-10 w-10 rounded-xl" />
        <div className="min-w-0 flex-1">
          <div className="flex items-center gap-2">
            <h3 className="text-[15px] font-semibold text-[#111111]">{name}</h3>
            {connected && (
              <span className="rounded-full bg-[#E1F6E8] px-2 py-0.5 text-[11px] font-medium text-[#187A3F]">
                Connected
              </span>
            )}
          </div>
          <p className="truncate text-[13px] text-[#777777]">
            {connected ? (accountLine ?? description) : description}
          </p>
        </div>
        {connected ? (
          <button
            type="button"
            onClick={() => setConfirming(true)}
            className="h-9 rounded-full bg-[#EDEDED] px-4 text-[13px] font-medium"
          >
            Disconnect
          </button>
        ) : (
          <button
            type="button"
            aria-busy={connecting || undefined}
            onClick={() => onConnect(provider)}
            className="flex h-9 items-center gap-2 rounded-full bg-black px-4 text-[13px] font-medium text-white"
          >
            {connecting && <Loader2 aria-hidden className="h-4 w-4 animate-spin" />}
            Connect
          </button>
        )}
      </div>
      {provider === 'clickup' && connected && account && (
        <ClickUpListChooser account={account} onSaved={refresh} />
      )}
      {confirming && (
        <DisconnectDialog
          name={name}
          busy={disconnector.isPending}
          onCancel={() => setConfirming(false)}
          onConfirm={() => void disconnect()}
        />
      )}
    </article>
  );
}
