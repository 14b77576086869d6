// Settings → Integrations. The memory import dialog comes from the assistant's settings
// once they are part of the app.
import { IntegrationsPage } from '../../features/integrations/components/IntegrationsPage';

export function IntegrationsRoute() {
  return <IntegrationsPage />;
}
