// Settings → Integrations: the task-manager services tasks can be sent to, and the import
// of saved assistant memory.
import { useEffect, useState, type ComponentType } from 'react';
import { useLocation, useNavigate } from 'react-router';
import { SettingsPageHeader } from '../../../components/settings/SettingsRows';
import type { IntegrationProvider } from '../../../lib/integrations/providers';
import { toastSuccess } from '../../../lib/toast';
import { useIntegrationConnect } from '../hooks/useIntegrationConnect';
import { IntegrationCard } from './IntegrationCard';

const TASK_SERVICES: { provider: IntegrationProvider; description: string }[] = [
  { provider: 'clickup', description: 'Sync action items to ClickUp' },
  { provider: 'linear', description: 'Export action items as Linear issues' },
  { provider: 'ticktick', description: 'Sync action items to TickTick' },
  { provider: 'todoist', description: 'Sync action items to Todoist' },
];

export interface IntegrationsPageProps {
  /** The dialog that imports saved ChatGPT memory, from the assistant's settings. */
  MemoryImportDialog?: ComponentType<{ open: boolean; onClose: () => void }>;
}

function useConnectedNotice() {
  const location = useLocation();
  const navigate = useNavigate();
  useEffect(() => {
    const state = location.state as { connected?: unknown; label?: unknown } | null;
    const query = new URLSearchParams(location.search);
    const fromState = typeof state?.connected === 'string' && typeof state.label === 'string';
    const label = fromState ? (state.label as string) : query.get('label');
    if (!(fromState || (query.get('connected') && label))) return;
    toastSuccess(`${label} connected successfully`);
    query.delete('connected');
    query.delete('label');
    const search = query.toString();
    void navigate(
      { pathname: location.pathname, search: search ? `?${search}` : '' },
      {
        replace: true,
        state: null,
      },
    );
  }, [location, navigate]);
}

export function IntegrationsPage({ MemoryImportDialog }: IntegrationsPageProps) {
  const { connect, connecting } = useIntegrationConnect();
  const [importing, setImporting] = useState(false);
  useConnectedNotice();

  return (
    <div data-page="settings-integrations" className="mx-auto max-w-2xl">
      <SettingsPageHeader backTo="/app/settings" title="Integrations" />

      <section aria-label="Import" className="mb-8">
        <h2 className="mb-3 text-[13px] font-semibold uppercase tracking-wide text-[#777777]">
          Import
        </h2>
        <article className="flex items-center gap-3 rounded-2xl border border-[#EEEEEE] p-4">
          <div className="min-w-0 flex-1">
            <h3 className="text-[15px] font-semibold text-[#111111]">ChatGPT Memory</h3>
            <p className="text-[13px] text-[#777777]">
              Import saved ChatGPT memory into your profile
            </p>
          </div>
          <button
            type="button"
            disabled={!MemoryImportDialog}
            onClick={() => setImporting(true)}
            className="h-9 rounded-full bg-[#EDEDED] px-4 text-[13px] font-medium disabled:opacity-50"
          >
            Import
          </button>
        </article>
      </section>

      <section aria-label="Task Management">
        <h2 className="mb-3 text-[13px] font-semibold uppercase tracking-wide text-[#777777]">
          Task Management
        </h2>
        <div className="flex flex-col gap-3">
          {TASK_SERVICES.map(({ provider, description }) => (
            <IntegrationCard
              key={provider}
              provider={provider}
              description={description}
              connecting={connecting === provider}
              onConnect={(chosen) => void connect(chosen)}
            />
          ))}
        </div>
      </section>
      {MemoryImportDialog && (
        <MemoryImportDialog open={importing} onClose={() => setImporting(false)} />
      )}
    </div>
  );
}
