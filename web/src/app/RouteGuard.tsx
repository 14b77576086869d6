import { useEffect, type ReactNode } from 'react';
import { Navigate } from 'react-router';
import { useAuth } from '../lib/auth/useAuth';
import { isOnboardingComplete } from '../features/onboarding/onboarding-state';
import { requiredPermissions, usePermissions } from '../features/permissions/hooks/usePermissions';
import { InPageEvents, onInPage } from '../lib/in-page-events';
import { isDesktop } from '../platform/host';
import { decideGuard } from './guard-decision';

// Once the required permissions were confirmed (or re-checked) the guard stops waiting
// for them; shared by every guard and forgotten when the user signs out.
let permissionsConfirmed = false;
onInPage(InPageEvents.AUTH_LOGOUT, () => {
  permissionsConfirmed = false;
});

export function RouteGuard({
  children,
  requireSetupComplete = false,
}: {
  children: ReactNode;
  requireSetupComplete?: boolean;
}) {
  const { user, loading } = useAuth();
  const { permissions, platform, loading: platformLoading, checkPermission } = usePermissions();
  const required = requiredPermissions(platform?.name);
  const decision = decideGuard({
    userLoading: loading,
    platformLoading,
    signedIn: user !== null,
    requireSetupComplete,
    desktop: isDesktop(),
    onboardingComplete: isOnboardingComplete(),
    requiredStatuses: required.map((type) => permissions[type].status),
    confirmed: permissionsConfirmed,
  });
  const requiredKey = required.join(',');

  useEffect(() => {
    if (decision === 'render' && requireSetupComplete) permissionsConfirmed = true;
    if (decision !== 'recheck') return;
    permissionsConfirmed = true;
    for (const type of requiredKey.split(',') as typeof required) {
      checkPermission(type, true).catch(() => {});
    }
  }, [decision, requireSetupComplete, requiredKey, checkPermission]);

  switch (decision) {
    case 'login':
      return <Navigate to="/login" replace />;
    case 'onboarding':
      return <Navigate to="/onboarding" replace />;
    case 'render':
      return children;
    default:
      return null;
  }
}
