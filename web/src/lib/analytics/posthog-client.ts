// The one analytics client of the interface, shared by the analytics wrapper and the
// feature flags and initialised once. Nothing is loaded from the analytics service
// beyond data: its remote scripts stay off.
import { config } from '../config';
import { whenPaintedAndIdle } from '../when-idle';
import { deferredClient, type AnalyticsClient } from './deferred-client';

export type { AnalyticsClient };

let client: AnalyticsClient | null = null;

async function loadPosthog(key: string, host: string): Promise<AnalyticsClient> {
  const { default: posthog } = await import('posthog-js');
  posthog.init(key, {
    api_host: host,
    capture_pageview: false,
    capture_pageleave: true,
    persistence: 'localStorage',
    autocapture: false,
    // Its scroll depth is read on every scroll of any element in the page, forcing a
    // layout in the middle of the library's scrolling; no event here carries it.
    disable_scroll_properties: true,
    disable_session_recording: true,
    disable_external_dependency_loading: true,
    disable_compression: true,
    loaded: (instance) => {
      console.log('[PostHog] Initialized successfully');
      instance.reloadFeatureFlags();
    },
  });
  return posthog;
}

/** Sets the client up on first use (the library itself loads once the page has painted); null when analytics is off. */
export function initAnalyticsClient(): AnalyticsClient | null {
  if (client) return client;
  const { key, host } = config.analytics;
  if (!key) return null;
  client = deferredClient(() => loadPosthog(key, host), whenPaintedAndIdle);
  return client;
}

export function analyticsClient(): AnalyticsClient | null {
  return client;
}
