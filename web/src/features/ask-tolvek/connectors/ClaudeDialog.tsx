import { config } from '../../../lib/config';
import { openExternalUrl } from '../../../lib/external-url';
import { CLAUDE_CONNECTORS_URL, MCP_NAME } from './connector-links';
import { ConnectorDialog, CopyRow } from './ConnectorDialog';

export function ClaudeDialog({ open, onClose }: { open: boolean; onClose: () => void }) {
  return (
    <ConnectorDialog
      open={open}
      onClose={onClose}
      title="Connect Claude"
      description="Add the connector to let Claude access your Tolvek account"
      footer={
        <button
          type="button"
          onClick={() => void openExternalUrl(CLAUDE_CONNECTORS_URL)}
          className="rounded-full bg-neutral-900 px-4 py-2 text-sm font-medium text-white hover:bg-neutral-700"
        >
          Open Claude
        </button>
      }
    >
      <CopyRow label="Name" value={MCP_NAME} toastLabel="Name" />
      <CopyRow
        label="Remote MCP Server URL"
        value={config.mcpServerUrl}
        toastLabel="Remote MCP server URL"
      />
    </ConnectorDialog>
  );
}
