// Meeting detection and its prompts run only for a signed-in user who finished
// onboarding and granted the microphone, once the permission state has loaded.
import { useLocation } from 'react-router';
import { isOnboardingComplete } from '../../features/onboarding/onboarding-state';
import { usePermissions } from '../../features/permissions/hooks/usePermissions';
import { useAuth } from '../../lib/auth/useAuth';

export interface MeetingReadiness {
  ready: boolean;
  userId: string | null;
}

export function useMeetingReadiness(): MeetingReadiness {
  const { user } = useAuth();
  const { permissions, loading } = usePermissions();
  // The onboarding flag lives in local storage; finishing onboarding navigates, and
  // reading the location makes that navigation read the flag again.
  useLocation();
  const onboarded = isOnboardingComplete();
  const ready =
    user !== null && onboarded && permissions.microphone.status === 'granted' && !loading;
  return { ready, userId: user?.uid ?? null };
}
