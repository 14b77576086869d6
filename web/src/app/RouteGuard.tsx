import { useEffect, useState, type ReactNode } from 'react';
import { useLocation } from 'react-router';
import { useAuth } from '../lib/auth/useAuth';
import { isOnboardingComplete } from '../features/onboarding/onboarding-state';
import { requiredPermissions, usePermissions } from '../features/permissions/hooks/usePermissions';
import { InPageEvents, onInPage } from '../lib/in-page-events';
import { isDesktop } from '../platform/host';
import { decideGuard } from './guard-decision';
import { Redirect } from './Redirect';

// Once the required permissions were confirmed (or a re-check of them has answered) the
// guard stops waiting for them; shared by every guard and forgotten when the user signs
// out. While a re-check is out every guard waits for its answer: a page opened meanwhile
// (a link, a notification) would otherwise take the unanswered statuses for refused ones
// and send a set-up user to onboarding.
let permissionsConfirmed = false;
let recheckUnderWay: Promise<void> | null = null;
onInPage(InPageEvents.AUTH_LOGOUT, () => {
  permissionsConfirmed = false;
  recheckUnderWay = null;
});

/** `run` settles without failing (its checks' failures are the statuses they leave). */
function recheckOnce(run: () => Promise<unknown>): Promise<void> {
  if (recheckUnderWay) return recheckUnderWay;
  const recheck: Promise<void> = run().then(() => {
    if (recheckUnderWay !== recheck) return;
    permissionsConfirmed = true;
    recheckUnderWay = null;
  });
  recheckUnderWay = recheck;
  return recheck;
}

export function RouteGuard({
  children,
  requireSetupComplete = false,
}: {
  children: ReactNode;
  requireSetupComplete?: boolean;
}) {
  // Every entry of the history decides afresh: a page asked for again while the guard's
  // redirect was still on its way gets the answer of now, not the one drawn then.
  useLocation();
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
  // Renders the guard again once a re-check it waited for has answered.
  const [, setRechecks] = useState(0);

  useEffect(() => {
    if (decision === 'render' && requireSetupComplete) permissionsConfirmed = true;
    if (decision !== 'recheck') return;
    let active = true;
    const types = requiredKey.split(',') as typeof required;
    void recheckOnce(() =>
      Promise.allSettled(types.map((type) => checkPermission(type, true))),
    ).then(() => {
      if (active) setRechecks((count) => count + 1);
    });
    return () => {
      active = false;
    };
  }, [decision, requireSetupComplete, requiredKey, checkPermission]);

  switch (decision) {
    case 'login':
      return <Redirect to="/login" />;
    case 'onboarding':
      return <Redirect to="/onboarding" />;
    case 'render':
      return children;
    default:
      return null;
  }
}
