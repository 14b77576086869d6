// Whether this user went through onboarding. Signing out removes the key, so the next
// sign-in in the desktop passes through onboarding again.
export const ONBOARDING_KEY = 'hasCompletedOnboarding';

export function isOnboardingComplete(): boolean {
  try {
    return localStorage.getItem(ONBOARDING_KEY) === 'true';
  } catch {
    return false;
  }
}

export function markOnboardingComplete(): void {
  localStorage.setItem(ONBOARDING_KEY, 'true');
}
