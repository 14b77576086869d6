import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { Analytics } from './analytics';
import type { AnalyticsClient } from './posthog-client';

function fakeClient() {
  return {
    capture: vi.fn(),
    identify: vi.fn(),
    reset: vi.fn(),
    reloadFeatureFlags: vi.fn(),
    isFeatureEnabled: vi.fn<AnalyticsClient['isFeatureEnabled']>(),
  };
}

function setup(init: () => AnalyticsClient | null = () => client) {
  let ids = 0;
  const analytics = new Analytics({
    init,
    desktop: () => true,
    appVersion: '1.0.0',
    now: Date.now,
    uuid: () => `session-${++ids}`,
  });
  analytics.initialize();
  return analytics;
}

let client: ReturnType<typeof fakeClient>;
beforeEach(() => {
  client = fakeClient();
  vi.useFakeTimers({ now: new Date('2025-03-01T10:00:00Z') });
  vi.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('analytics', () => {
  it('adds the common properties, and the caller wins a clash', () => {
    const analytics = setup();
    analytics.identify({ uid: 'u1', email: 'a@b.c', displayName: 'Ada', provider: 'password' });
    analytics.track('recording_started', { platform: 'override', source: 'menu' });
    expect(client.capture).toHaveBeenLastCalledWith('recording_started', {
      platform: 'override',
      app_version: '1.0.0',
      session_id: 'session-1',
      timestamp: '2025-03-01T10:00:00.000Z',
      user_id: 'u1',
      source: 'menu',
    });
    expect(client.identify).toHaveBeenCalledWith('u1', {
      platform: 'desktop',
      email: 'a@b.c',
      name: 'Ada',
    });
  });

  it('sends no address query: a signed storage address carries its signature there', () => {
    const analytics = setup();
    analytics.trackError({
      error_message:
        'Download failed: url not allowed on the configured scope: https://b.s3.amazonaws.com/r.wav?X-Amz-Signature=abc#k',
      nested: { error: 'Not allowed to open url tolvek://auth?token=t1' },
      endpoint: '/api/v1/recordings',
      count: 2,
    });
    expect(client.capture).toHaveBeenLastCalledWith(
      'error_occurred',
      expect.objectContaining({
        error_message:
          'Download failed: url not allowed on the configured scope: https://b.s3.amazonaws.com/r.wav',
        nested: { error: 'Not allowed to open url tolvek://auth' },
        endpoint: '/api/v1/recordings',
        count: 2,
      }),
    );
  });

  it('never throws: a failing client or a failed start only logs', () => {
    client.capture.mockImplementation(() => {
      throw new Error('quota');
    });
    expect(() => setup().track('x')).not.toThrow();
    const broken = setup(() => {
      throw new Error('no storage');
    });
    expect(() => broken.track('x')).not.toThrow();
    expect(broken.isEnabled()).toBe(false);
  });

  it('sends nothing when analytics is off', () => {
    const off = setup(() => null);
    off.startSession();
    off.track('x');
    expect(client.capture).not.toHaveBeenCalled();
  });

  it('opens a session once per user and session, and measures it', () => {
    const analytics = setup();
    analytics.startSession();
    analytics.identify({ uid: 'u1', email: null, displayName: null, provider: 'google' });
    analytics.identify({ uid: 'u1', email: null, displayName: null, provider: 'google' });
    vi.advanceTimersByTime(61_500);
    analytics.endSession();
    analytics.endSession();

    const events = client.capture.mock.calls.map(([name]) => name as string);
    expect(events).toEqual(['session_start', 'Application Opened', 'session_end']);
    expect(client.capture.mock.calls[1]![1]).toMatchObject({
      opened_at: '2025-03-01T10:00:00.000Z',
      account_id: 'u1',
      logged_in: true,
    });
    expect(client.capture.mock.calls[2]![1]).toMatchObject({
      session_duration_seconds: 61,
      session_duration_ms: 61_500,
    });
  });
});
