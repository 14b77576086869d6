// Feature flags come from the analytics client; until it answers (or when it fails) each
// flag has its build-time default.
import { config } from '../config';
import { analyticsClient, initAnalyticsClient } from './posthog-client';

export const FeatureFlags = {
  DESKTOP_TEAM_MANAGEMENT: 'desktop-team-management',
} as const;

let initialized = false;

function flagDefault(flag: string): boolean {
  return config.flagDefaults[flag] ?? false;
}

export function initFeatureFlags(): void {
  try {
    initialized = initAnalyticsClient() !== null;
  } catch (cause) {
    console.error('[PostHog] Failed to initialize:', cause);
  }
}

export function identifyFeatureFlagUser(
  uid: string,
  user: { email: string | null; name: string | null },
): void {
  try {
    const client = analyticsClient();
    if (!client) return;
    client.identify(uid, { platform: 'desktop', email: user.email, name: user.name });
    client.reloadFeatureFlags();
  } catch (cause) {
    console.error('[PostHog] Failed to identify user:', cause);
  }
}

export function resetFeatureFlags(): void {
  try {
    analyticsClient()?.reset();
  } catch (cause) {
    console.error('[PostHog] Failed to reset:', cause);
  }
}

export function isFeatureFlagEnabled(flag: string): boolean {
  const fallback = flagDefault(flag);
  const client = analyticsClient();
  if (!initialized || !client) {
    console.log(`[PostHog] Not initialized, using default for ${flag}:`, fallback);
    return fallback;
  }
  try {
    const value = client.isFeatureEnabled(flag);
    if (value === undefined) {
      console.log(`[PostHog] Flag ${flag} not found, using default:`, fallback);
      return fallback;
    }
    console.log(`[PostHog] Flag ${flag}:`, value);
    return value;
  } catch (cause) {
    console.error(`[PostHog] Failed to check flag ${flag}`, cause);
    return fallback;
  }
}
