import { useEffect, useRef } from 'react';
import { useLocation } from 'react-router';
import { analytics } from '../lib/analytics/analytics';
import { AnalyticsEvents } from '../lib/analytics/events';
import { screenName } from '../lib/analytics/screen-names';

/** Reports every change of screen, and how long the previous one was shown. */
export function PageViewTracker() {
  const { pathname, search } = useLocation();
  const previous = useRef<{ screen: string; since: number } | null>(null);

  useEffect(() => {
    const screen = screenName(pathname);
    const now = Date.now();
    const before = previous.current;
    if (before && before.screen !== screen) {
      analytics.track(AnalyticsEvents.SCREEN_EXIT, {
        screen_name: before.screen,
        time_on_screen_ms: now - before.since,
      });
    }
    analytics.trackScreen(screen, {
      path: pathname,
      ...(before ? { previous_screen: before.screen } : {}),
    });
    previous.current = { screen, since: now };
  }, [pathname, search]);

  return null;
}
