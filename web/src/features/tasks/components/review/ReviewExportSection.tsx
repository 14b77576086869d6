// Where the reviewed task can be sent: a button per connected service, or a way to
// connect one in Settings when none is. Nothing shows while the services load.
import { Loader2 } from 'lucide-react';
import {
  PROVIDER_LOGOS,
  PROVIDER_NAMES,
  type IntegrationProvider,
} from '../../../../lib/integrations/providers';

export function ReviewExportSection({
  loading,
  connected,
  exportingTo,
  onExport,
  onConnect,
}: {
  loading: boolean;
  connected: IntegrationProvider[];
  exportingTo: IntegrationProvider | null;
  onExport: (provider: IntegrationProvider) => void;
  onConnect: () => void;
}) {
  if (loading) return null;
  if (connected.length === 0) {
    return (
      <button
        type="button"
        onClick={onConnect}
        className="self-start text-[13px] font-medium text-[#1F5FCC] hover:underline"
      >
        Connect integrations in Settings
      </button>
    );
  }
  return (
    <section>
      <h4 className="mb-2 text-[13px] font-semibold text-[#555555]">Export to</h4>
      <div className="flex flex-wrap gap-2">
        {connected.map((provider) => (
          <button
            key={provider}
            type="button"
            disabled={exportingTo !== null}
            onClick={() => onExport(provider)}
            className="flex h-9 items-center gap-2 rounded-full border border-[#E0E0E0] px-3 text-[13px] font-medium enabled:hover:bg-[#F7F7F7] disabled:opacity-60"
          >
            {exportingTo === provider ? (
              <Loader2 aria-hidden className="h-4 w-4 animate-spin" />
            ) : (
              <img src={PROVIDER_LOGOS[provider]} alt="" className="h-4 w-4 rounded" />
            )}
            {PROVIDER_NAMES[provider]}
          </button>
        ))}
      </div>
    </section>
  );
}
