import { useState } from 'react';
import { config } from '../../../lib/config';
import { EXAMPLE_AUTH_HEADER, MCP_NAME, MCP_TOOLS } from './connector-links';
import { ConnectorDialog, CopyRow } from './ConnectorDialog';

type Tab = 'oauth' | 'api-key';

export function McpDialog({
  open,
  onClose,
  onCreateApiKey,
}: {
  open: boolean;
  onClose: () => void;
  onCreateApiKey: () => void;
}) {
  const [tab, setTab] = useState<Tab>('oauth');
  // Every opening starts on OAuth.
  const close = () => {
    setTab('oauth');
    onClose();
  };
  const tabClass = (which: Tab) =>
    `flex-1 rounded-md px-3 py-1.5 text-sm ${tab === which ? 'bg-white font-medium shadow-sm' : 'text-neutral-500'}`;
  return (
    <ConnectorDialog
      open={open}
      onClose={close}
      title="Add as MCP"
      description="Use OAuth or an API key depending on your MCP client."
    >
      <div role="tablist" className="flex gap-1 rounded-lg bg-neutral-100 p-1">
        <button
          type="button"
          role="tab"
          aria-selected={tab === 'oauth'}
          className={tabClass('oauth')}
          onClick={() => setTab('oauth')}
        >
          OAuth
        </button>
        <button
          type="button"
          role="tab"
          aria-selected={tab === 'api-key'}
          className={tabClass('api-key')}
          onClick={() => setTab('api-key')}
        >
          API key
        </button>
      </div>
      {tab === 'oauth' ? (
        <>
          <CopyRow label="Name" value={MCP_NAME} toastLabel="Name" />
          <CopyRow label="Server URL" value={config.mcpServerUrl} toastLabel="Server URL" />
        </>
      ) : (
        <>
          <CopyRow label="Server URL" value={config.mcpServerUrl} toastLabel="Server URL" />
          <CopyRow
            label="Authorization header"
            value={EXAMPLE_AUTH_HEADER}
            toastLabel="Auth header"
          />
          <div>
            <div className="mb-1 text-xs font-medium text-neutral-500">Available tools</div>
            <ul className="space-y-0.5 text-[13px]">
              {MCP_TOOLS.map((tool) => (
                <li key={tool}>
                  <code>{tool}</code>
                </li>
              ))}
            </ul>
          </div>
          <button
            type="button"
            onClick={() => {
              close();
              onCreateApiKey();
            }}
            className="w-full rounded-full bg-neutral-900 px-4 py-2 text-sm font-medium text-white hover:bg-neutral-700"
          >
            Create API key
          </button>
        </>
      )}
    </ConnectorDialog>
  );
}
