// The one analytics client of the interface, shared by the analytics wrapper and the
// feature flags and initialised once. Nothing is loaded from the analytics service
// beyond data: its remote scripts stay off.
import posthog from 'posthog-js';
import { config } from '../config';

/** The part of the client the interface uses. */
export interface AnalyticsClient {
  capture(event: string, properties?: Record<string, unknown>): unknown;
  identify(id: string, properties?: Record<string, unknown>): void;
  reset(): void;
  reloadFeatureFlags(): void;
  isFeatureEnabled(flag: string): boolean | undefined;
}

let client: AnalyticsClient | null = null;

/** Initialises the client on first use; throws when it cannot be initialised, null when analytics is off. */
export function initAnalyticsClient(): AnalyticsClient | null {
  if (client) return client;
  if (!config.analytics.key) return null;
  posthog.init(config.analytics.key, {
    api_host: config.analytics.host,
    capture_pageview: false,
    capture_pageleave: true,
    persistence: 'localStorage',
    autocapture: false,
    disable_session_recording: true,
    disable_external_dependency_loading: true,
    disable_compression: true,
    loaded: (instance) => {
      console.log('[PostHog] Initialized successfully');
      instance.reloadFeatureFlags();
    },
  });
  client = posthog;
  return client;
}

export function analyticsClient(): AnalyticsClient | null {
  return client;
}
