// The analytics library is large and nothing on the first screen needs its answers, so it
// loads after the page has painted. Until then this client stands in for it: calls are kept
// in order, each with the time it was made, and handed over once the library is there;
// flags read meanwhile are unknown, as they are before the service has answered.

/** The part of the analytics library the interface uses. */
export interface AnalyticsClient {
  capture(
    event: string,
    properties?: Record<string, unknown>,
    options?: { timestamp?: Date },
  ): unknown;
  identify(id: string, properties?: Record<string, unknown>): void;
  reset(): void;
  reloadFeatureFlags(): void;
  isFeatureEnabled(flag: string): boolean | undefined;
}

type Call = (client: AnalyticsClient) => void;

/**
 * A client that loads the real one with `load` when `schedule` runs it. A failed load is
 * logged and everything sent to the client is dropped from then on: analytics never
 * fails its callers.
 */
export function deferredClient(
  load: () => Promise<AnalyticsClient>,
  schedule: (work: () => void) => void,
  now: () => Date = () => new Date(),
): AnalyticsClient {
  let loaded: AnalyticsClient | null = null;
  let failed = false;
  let waiting: Call[] = [];

  function handOver(client: AnalyticsClient) {
    loaded = client;
    const calls = waiting;
    waiting = [];
    for (const call of calls) {
      try {
        call(client);
      } catch (cause) {
        console.error('[Analytics] A call made before the client loaded failed:', cause);
      }
    }
  }

  schedule(() => {
    load().then(handOver, (cause: unknown) => {
      failed = true;
      waiting = [];
      console.error('[Analytics] Failed to initialize PostHog:', cause);
    });
  });

  function send(call: Call) {
    if (loaded) call(loaded);
    else if (!failed) waiting.push(call);
  }

  return {
    capture(event, properties, options) {
      if (loaded) return loaded.capture(event, properties, options);
      const timestamp = options?.timestamp ?? now();
      send((client) => client.capture(event, properties, { ...options, timestamp }));
      return undefined;
    },
    identify: (id, properties) => send((client) => client.identify(id, properties)),
    reset: () => send((client) => client.reset()),
    reloadFeatureFlags: () => send((client) => client.reloadFeatureFlags()),
    isFeatureEnabled: (flag) => loaded?.isFeatureEnabled(flag),
  };
}
