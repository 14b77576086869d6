// Settings → Integrations, with the assistant's ChatGPT memory import behind its Import button.
import { ChatGptImportDialog } from '../../features/ask-tolvek/connectors/ChatGptImportDialog';
import { IntegrationsPage } from '../../features/integrations/components/IntegrationsPage';

function MemoryImportDialog({ open, onClose }: { open: boolean; onClose: () => void }) {
  return <ChatGptImportDialog isOpen={open} onClose={onClose} />;
}

export function IntegrationsRoute() {
  return <IntegrationsPage MemoryImportDialog={MemoryImportDialog} />;
}
