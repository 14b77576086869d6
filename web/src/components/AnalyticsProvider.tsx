import { createContext, useContext, useEffect, type ReactNode } from 'react';
import { analytics, type Analytics } from '../lib/analytics/analytics';
import { AnalyticsEvents } from '../lib/analytics/events';

interface AnalyticsContextValue {
  analytics: Analytics;
  events: typeof AnalyticsEvents;
}

const AnalyticsContext = createContext<AnalyticsContextValue>({
  analytics,
  events: AnalyticsEvents,
});

let sessionStarted = false;

/** Runs the analytics session from the first mount to the page's unload. */
export function AnalyticsProvider({ children }: { children: ReactNode }) {
  useEffect(() => {
    if (!sessionStarted) {
      sessionStarted = true;
      analytics.startSession();
    }
    const onVisibility = () => {
      if (document.visibilityState === 'visible') analytics.track(AnalyticsEvents.SESSION_RESUME);
    };
    const onUnload = () => analytics.endSession();
    document.addEventListener('visibilitychange', onVisibility);
    window.addEventListener('beforeunload', onUnload);
    return () => {
      document.removeEventListener('visibilitychange', onVisibility);
      window.removeEventListener('beforeunload', onUnload);
      analytics.endSession();
    };
  }, []);
  return (
    <AnalyticsContext.Provider value={{ analytics, events: AnalyticsEvents }}>
      {children}
    </AnalyticsContext.Provider>
  );
}

export function useAnalytics(): AnalyticsContextValue {
  return useContext(AnalyticsContext);
}
