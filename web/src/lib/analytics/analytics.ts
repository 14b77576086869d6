// Product analytics: every event carries the common properties, and nothing here ever
// throws into the caller: failures are logged and the event is lost.
import { isDesktop } from '../../platform/host';
import { AnalyticsEvents } from './events';
import { initAnalyticsClient, type AnalyticsClient } from './posthog-client';

export type AnalyticsProperties = Record<string, unknown>;

// An address's query and fragment: where a signed storage address keeps its
// signature and a sign-in link its token. Error texts from the host and the
// service may carry such addresses; what leaves for analytics never does.
const ADDRESS_QUERY = /\b([a-z][a-z0-9+.-]*:\/\/[^\s?#"'<>()]*)[?#][^\s"'<>()]*/gi;

function withoutAddressQueries(value: unknown): unknown {
  if (typeof value === 'string') return value.replace(ADDRESS_QUERY, '$1');
  if (Array.isArray(value)) return value.map(withoutAddressQueries);
  if (value && typeof value === 'object' && Object.getPrototypeOf(value) === Object.prototype) {
    return Object.fromEntries(
      Object.entries(value).map(([key, inner]) => [key, withoutAddressQueries(inner)]),
    );
  }
  return value;
}

export interface AnalyticsUser {
  uid: string;
  email: string | null;
  displayName: string | null;
  provider?: string | null;
}

export interface AnalyticsDeps {
  /** The client, null when analytics is off; throws when it cannot be set up. */
  init: () => AnalyticsClient | null;
  desktop: () => boolean;
  appVersion: string;
  now: () => number;
  uuid: () => string;
}

export class Analytics {
  readonly config = { enabled: true, debug: false };
  isInitialized = false;
  sessionId: string;
  sessionStartTime: number | null = null;
  currentUserId: string | null = null;
  trackedApplicationOpenedSessionId: string | null = null;
  private client: AnalyticsClient | null = null;
  private readonly deps: AnalyticsDeps;

  constructor(deps: AnalyticsDeps) {
    this.deps = deps;
    this.sessionId = deps.uuid();
  }

  initialize(): void {
    if (this.isInitialized) return;
    try {
      this.client = this.deps.init();
      this.isInitialized = this.client !== null;
    } catch (cause) {
      console.error('[Analytics] Failed to initialize PostHog:', cause);
      this.config.enabled = false;
    }
  }

  isEnabled(): boolean {
    return this.isInitialized && this.config.enabled;
  }

  getSessionId(): string {
    return this.sessionId;
  }

  track(event: string, properties: AnalyticsProperties = {}): void {
    if (!this.isEnabled() || !this.client) return;
    try {
      this.client.capture(event, {
        ...this.commonProperties(),
        ...(withoutAddressQueries(properties) as AnalyticsProperties),
      });
    } catch (cause) {
      console.error(`[Analytics] Failed to track event ${event}:`, cause);
    }
  }

  startSession(): void {
    this.sessionId = this.deps.uuid();
    this.sessionStartTime = this.deps.now();
    this.trackedApplicationOpenedSessionId = null;
    this.track(AnalyticsEvents.SESSION_START, {
      session_start_time: new Date(this.sessionStartTime).toISOString(),
    });
    this.trackApplicationOpened();
  }

  endSession(): void {
    if (this.sessionStartTime === null) return;
    const durationMs = this.deps.now() - this.sessionStartTime;
    this.track(AnalyticsEvents.SESSION_END, {
      session_duration_seconds: Math.floor(durationMs / 1000),
      session_duration_ms: durationMs,
    });
    this.sessionStartTime = null;
  }

  identify(user: AnalyticsUser): void {
    if (!this.isEnabled() || !this.client) return;
    try {
      this.currentUserId = user.uid;
      const provider =
        user.provider === 'google' || user.provider === 'apple' ? { provider: user.provider } : {};
      this.client.identify(user.uid, {
        platform: this.platform(),
        email: user.email,
        name: user.displayName,
        ...provider,
      });
      this.client.reloadFeatureFlags();
      this.trackApplicationOpened();
    } catch (cause) {
      console.error('[Analytics] Failed to identify user:', cause);
    }
  }

  reset(): void {
    this.currentUserId = null;
    try {
      this.client?.reset();
    } catch (cause) {
      console.error('[Analytics] Failed to reset:', cause);
    }
  }

  trackScreen(screen: string, properties: AnalyticsProperties = {}): void {
    this.track(AnalyticsEvents.SCREEN_VIEWED, { screen_name: screen, ...properties });
  }

  trackError(properties: AnalyticsProperties): void {
    this.track(AnalyticsEvents.ERROR_OCCURRED, properties);
  }

  // Named entry points for the areas that report; each is `track` under another name.
  trackAuth = (event: string, properties?: AnalyticsProperties) => this.track(event, properties);
  trackPermission = (event: string, properties?: AnalyticsProperties) =>
    this.track(event, properties);
  trackOnboarding = (event: string, properties?: AnalyticsProperties) =>
    this.track(event, properties);
  trackRecording = (event: string, properties?: AnalyticsProperties) =>
    this.track(event, properties);
  trackRecordingDetail = (event: string, properties?: AnalyticsProperties) =>
    this.track(event, properties);
  trackAskTolvek = (event: string, properties?: AnalyticsProperties) =>
    this.track(event, properties);
  trackTask = (event: string, properties?: AnalyticsProperties) => this.track(event, properties);
  trackUpload = (event: string, properties?: AnalyticsProperties) => this.track(event, properties);

  private trackApplicationOpened(): void {
    if (!this.currentUserId || this.sessionStartTime === null) return;
    if (this.trackedApplicationOpenedSessionId === this.sessionId) return;
    this.track(AnalyticsEvents.APPLICATION_OPENED, {
      opened_at: new Date(this.sessionStartTime).toISOString(),
      account_id: this.currentUserId,
      logged_in: true,
    });
    this.trackedApplicationOpenedSessionId = this.sessionId;
  }

  private platform(): 'desktop' | 'web' {
    return this.deps.desktop() ? 'desktop' : 'web';
  }

  private commonProperties(): AnalyticsProperties {
    return {
      platform: this.platform(),
      app_version: this.deps.appVersion,
      session_id: this.sessionId,
      timestamp: new Date(this.deps.now()).toISOString(),
      user_id: this.currentUserId,
    };
  }
}

function randomId(): string {
  return typeof crypto.randomUUID === 'function'
    ? crypto.randomUUID()
    : `${Date.now().toString(16)}-${Math.random().toString(16).slice(2)}`;
}

// Events carry a fixed app_version: dashboards group by it, and the running
// version is reported separately by the updater.
const ANALYTICS_APP_VERSION = '1.0.0';

export const analytics = new Analytics({
  init: initAnalyticsClient,
  desktop: isDesktop,
  appVersion: ANALYTICS_APP_VERSION,
  now: Date.now,
  uuid: randomId,
});
