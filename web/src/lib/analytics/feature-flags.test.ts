import { afterEach, describe, expect, it, vi } from 'vitest';

afterEach(() => {
  vi.resetModules();
  vi.doUnmock('./posthog-client');
  vi.restoreAllMocks();
});

async function load(client: { isFeatureEnabled: (flag: string) => boolean | undefined } | null) {
  vi.doMock('./posthog-client', () => ({
    initAnalyticsClient: () => client,
    analyticsClient: () => client,
  }));
  vi.spyOn(console, 'log').mockImplementation(() => {});
  vi.spyOn(console, 'error').mockImplementation(() => {});
  return import('./feature-flags');
}

describe('feature flags', () => {
  it('uses the default before initialisation', async () => {
    const flags = await load({ isFeatureEnabled: () => true });
    expect(flags.isFeatureFlagEnabled('desktop-team-management')).toBe(false);
  });

  it.each([
    { name: 'a known flag', answer: () => true, value: true },
    { name: 'an unknown flag', answer: () => undefined, value: false },
    {
      name: 'a failing client',
      answer: () => {
        throw new Error('x');
      },
      value: false,
    },
  ])('answers $name with $value', async ({ answer, value }) => {
    const flags = await load({ isFeatureEnabled: answer });
    flags.initFeatureFlags();
    expect(flags.isFeatureFlagEnabled('desktop-team-management')).toBe(value);
  });
});
