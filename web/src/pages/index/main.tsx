import '../../styles/index.css';
import { App } from '../../app/App';
import { analytics } from '../../lib/analytics/analytics';
import { initFeatureFlags } from '../../lib/analytics/feature-flags';
import { installEditShortcutGuard } from '../../lib/edit-shortcut-guard';
import { isDesktop } from '../../platform/host';
import { mountPage } from '../mount';

// The analytics client first, then the flags that share it.
analytics.initialize();
initFeatureFlags();
if (import.meta.env.MODE === 'e2e') {
  const { installE2eIdentity } = await import('../../app/e2e/e2e-identity');
  installE2eIdentity();
  const { installE2eOutbox } = await import('../../app/e2e/e2e-outbox');
  installE2eOutbox();
}

mountPage('root', <App />);
if (isDesktop()) installEditShortcutGuard();
