// The welcome layout's tiles that connect outside AI tools to the assistant.
import { Brain, Plug, Sparkles, SquareTerminal } from 'lucide-react';
import { useState, type ReactNode } from 'react';
import { openExternalUrl } from '../../../lib/external-url';
import { ChatGptImportDialog } from './ChatGptImportDialog';
import { ClaudeDialog } from './ClaudeDialog';
import { cursorInstallUrl } from './connector-links';
import { McpDialog } from './McpDialog';

type Open = 'chatgpt-memory' | 'claude' | 'mcp' | null;

function Tile({ icon, label, onClick }: { icon: ReactNode; label: string; onClick: () => void }) {
  return (
    <button
      type="button"
      onClick={onClick}
      className="flex items-center gap-2 rounded-xl border border-neutral-200 bg-white px-3 py-2.5 text-sm text-neutral-700 hover:border-neutral-300 hover:bg-neutral-50"
    >
      {icon}
      {label}
    </button>
  );
}

export function ConnectorTiles({ onCreateApiKey }: { onCreateApiKey: () => void }) {
  const [open, setOpen] = useState<Open>(null);
  const close = () => setOpen(null);
  return (
    <div className="grid grid-cols-2 gap-2 sm:grid-cols-4">
      <Tile
        icon={<Brain className="h-4 w-4" />}
        label="Import ChatGPT"
        onClick={() => setOpen('chatgpt-memory')}
      />
      <Tile
        icon={<Sparkles className="h-4 w-4" />}
        label="Add to Claude"
        onClick={() => setOpen('claude')}
      />
      <Tile
        icon={<SquareTerminal className="h-4 w-4" />}
        label="Add to Cursor"
        onClick={() => void openExternalUrl(cursorInstallUrl())}
      />
      <Tile icon={<Plug className="h-4 w-4" />} label="Add as MCP" onClick={() => setOpen('mcp')} />
      <ChatGptImportDialog isOpen={open === 'chatgpt-memory'} onClose={close} />
      <ClaudeDialog open={open === 'claude'} onClose={close} />
      <McpDialog open={open === 'mcp'} onClose={close} onCreateApiKey={onCreateApiKey} />
    </div>
  );
}
