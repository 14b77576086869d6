import '../../styles/index.css';
import { App } from '../../app/App';
import { startAtRootTarget } from '../../app/first-route';
import { captureInviteEarly } from '../../features/auth/lib/invites';
import { analytics } from '../../lib/analytics/analytics';
import { initFeatureFlags } from '../../lib/analytics/feature-flags';
import { config } from '../../lib/config';
import { createFirebaseIdentity } from '../../lib/firebase-identity';
import { setIdentityProvider } from '../../lib/identity';
import { readCachedListAhead } from '../../lib/recordings/cache/early-list-read';
import { installEditShortcutGuard } from '../../lib/edit-shortcut-guard';
import { pauseAnimationsWhenInactive } from '../../lib/visibility/pause-animations-when-inactive';
import { isDesktop } from '../../platform/host';
import { mountPage } from '../mount';

// The analytics client first, then the flags that share it.
analytics.initialize();
initFeatureFlags();
try {
  setIdentityProvider(createFirebaseIdentity(config.identity));
} catch (cause) {
  // Without the identity provider nobody can sign in: the interface does not start.
  console.error('Error initializing Firebase:', cause);
  throw cause;
}
captureInviteEarly();
if (import.meta.env.MODE === 'e2e') {
  const { installE2eIdentity } = await import('../../app/e2e/e2e-identity');
  installE2eIdentity();
  const { installE2eOutbox } = await import('../../app/e2e/e2e-outbox');
  installE2eOutbox();
  const { installE2eRecording } = await import('../../app/e2e/e2e-recording');
  installE2eRecording();
  const { installE2eBulkExport } = await import('../../app/e2e/e2e-bulk-export');
  installE2eBulkExport();
}

if (isDesktop()) startAtRootTarget(window.location, window.history);
// Whoever's data is kept here is most likely still signed in (a session's end clears it):
// their list is read while the page starts, and goes to them alone.
if (isDesktop()) readCachedListAhead();
mountPage('root', <App />);
pauseAnimationsWhenInactive();
if (isDesktop()) installEditShortcutGuard();
