import type { PermissionStatus } from '../features/permissions/hooks/usePermissions';

export type GuardDecision = 'wait' | 'login' | 'render' | 'onboarding' | 'recheck';

export interface GuardInput {
  userLoading: boolean;
  platformLoading: boolean;
  signedIn: boolean;
  requireSetupComplete: boolean;
  desktop: boolean;
  onboardingComplete: boolean;
  /** Statuses of the permissions this platform requires. */
  requiredStatuses: PermissionStatus[];
  /** The required permissions were confirmed once this run. */
  confirmed: boolean;
}

/** What the route guard does: wait (render nothing), redirect, render, or re-check quietly once. */
export function decideGuard(input: GuardInput): GuardDecision {
  if (input.userLoading || input.platformLoading) return 'wait';
  if (!input.signedIn) return 'login';
  if (!input.requireSetupComplete || !input.desktop) return 'render';
  if (!input.onboardingComplete) return 'onboarding';
  if (input.requiredStatuses.every((status) => status === 'granted')) return 'render';
  const unknown = input.requiredStatuses.some(
    (status) => status === 'checking' || status === 'notdetermined',
  );
  if (unknown && !input.confirmed) return 'recheck';
  return 'onboarding';
}
