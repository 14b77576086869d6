import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { deferredClient, type AnalyticsClient } from './deferred-client';

function fakeClient() {
  const log: string[] = [];
  return {
    log,
    capture: vi.fn(() => log.push('capture')),
    identify: vi.fn(() => void log.push('identify')),
    reset: vi.fn(() => void log.push('reset')),
    reloadFeatureFlags: vi.fn(() => void log.push('reloadFeatureFlags')),
    isFeatureEnabled: vi.fn<AnalyticsClient['isFeatureEnabled']>(() => true),
  };
}

/** A deferred client whose load starts when `runScheduled` is called and ends with `finish`. */
function setup() {
  const real = fakeClient();
  let scheduled: (() => void) | null = null;
  let settle: { resolve: (client: AnalyticsClient) => void; reject: (cause: Error) => void };
  const load = vi.fn(
    () => new Promise<AnalyticsClient>((resolve, reject) => (settle = { resolve, reject })),
  );
  let clock = 0;
  const client = deferredClient(
    load,
    (work) => (scheduled = work),
    () => new Date(Date.UTC(2025, 2, 1, 10, 0, clock++)),
  );
  return {
    real,
    load,
    client,
    runScheduled: () => scheduled?.(),
    finish: async () => {
      settle.resolve(real);
      await Promise.resolve();
    },
    fail: async () => {
      settle.reject(new Error('chunk failed'));
      await Promise.resolve();
    },
  };
}

beforeEach(() => vi.spyOn(console, 'error').mockImplementation(() => {}));
afterEach(() => vi.restoreAllMocks());

describe('deferred analytics client', () => {
  it('loads only when scheduled, then hands over every earlier call in order with its own time', async () => {
    const { real, load, client, runScheduled, finish } = setup();
    client.capture('session_start', { a: 1 });
    client.identify('u1', { email: 'a@b.c' });
    client.reloadFeatureFlags();
    client.capture('screen_viewed');
    client.reset();
    expect(client.isFeatureEnabled('flag')).toBeUndefined();
    expect(load).not.toHaveBeenCalled();

    runScheduled();
    expect(real.capture).not.toHaveBeenCalled();
    await finish();

    expect(real.log).toEqual(['capture', 'identify', 'reloadFeatureFlags', 'capture', 'reset']);
    expect(real.capture.mock.calls).toEqual([
      ['session_start', { a: 1 }, { timestamp: new Date('2025-03-01T10:00:00Z') }],
      ['screen_viewed', undefined, { timestamp: new Date('2025-03-01T10:00:01Z') }],
    ]);
    expect(real.identify).toHaveBeenCalledWith('u1', { email: 'a@b.c' });

    // Loaded: calls go straight through and flags have their answer.
    client.capture('later', { b: 2 });
    expect(real.capture).toHaveBeenLastCalledWith('later', { b: 2 }, undefined);
    expect(client.isFeatureEnabled('flag')).toBe(true);
  });

  it('a call that fails at hand-over does not stop the others', async () => {
    const { real, client, runScheduled, finish } = setup();
    real.identify.mockImplementation(() => {
      throw new Error('storage full');
    });
    client.identify('u1');
    client.capture('after');
    runScheduled();
    await finish();
    expect(real.capture).toHaveBeenCalledWith('after', undefined, expect.anything());
    expect(console.error).toHaveBeenCalled();
  });

  it('after a failed load, logs once and drops everything without throwing', async () => {
    const { real, client, runScheduled, fail } = setup();
    client.capture('before');
    runScheduled();
    await fail();
    expect(console.error).toHaveBeenCalledWith(
      '[Analytics] Failed to initialize PostHog:',
      expect.any(Error),
    );
    expect(() => {
      client.capture('after');
      client.identify('u1');
      client.reset();
    }).not.toThrow();
    expect(client.isFeatureEnabled('flag')).toBeUndefined();
    expect(real.capture).not.toHaveBeenCalled();
  });
});
