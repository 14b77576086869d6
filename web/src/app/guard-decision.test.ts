import { describe, expect, it } from 'vitest';
import { decideGuard, type GuardInput } from './guard-decision';

const base: GuardInput = {
  userLoading: false,
  platformLoading: false,
  signedIn: true,
  requireSetupComplete: true,
  desktop: true,
  onboardingComplete: true,
  requiredStatuses: ['granted', 'granted'],
  confirmed: false,
};

describe('route guard decisions', () => {
  it.each<[string, Partial<GuardInput>, ReturnType<typeof decideGuard>]>([
    ['the user is loading', { userLoading: true, signedIn: false }, 'wait'],
    ['the platform is loading', { platformLoading: true }, 'wait'],
    ['nobody is signed in', { signedIn: false }, 'login'],
    ['signed out, even in a browser', { signedIn: false, desktop: false }, 'login'],
    ['no setup needed', { requireSetupComplete: false, onboardingComplete: false }, 'render'],
    [
      'a browser skips onboarding and permissions',
      { desktop: false, onboardingComplete: false, requiredStatuses: ['denied'] },
      'render',
    ],
    ['onboarding not done', { onboardingComplete: false }, 'onboarding'],
    ['everything granted', {}, 'render'],
    [
      'a status still unknown, first time',
      { requiredStatuses: ['granted', 'notdetermined'] },
      'recheck',
    ],
    ['a check running, first time', { requiredStatuses: ['checking'] }, 'recheck'],
    [
      'still unknown after the re-check',
      { requiredStatuses: ['notdetermined'], confirmed: true },
      'onboarding',
    ],
    [
      'a granted permission was revoked',
      { requiredStatuses: ['granted', 'denied'], confirmed: true },
      'onboarding',
    ],
    ['denied before any confirmation', { requiredStatuses: ['denied'] }, 'onboarding'],
    ['a failed check', { requiredStatuses: ['error'] }, 'onboarding'],
  ])('%s → %s', (_name, change, decision) => {
    expect(decideGuard({ ...base, ...change })).toBe(decision);
  });
});
