// Listens to the signed-in user's change feed and applies each new notification. The
// snapshot a listener starts with only sets the baseline; after a listener error the feed
// is listened to again with growing pauses, and a notification that arrived meanwhile is
// still applied.
import { useQueryClient } from '@tanstack/react-query';
import { useEffect } from 'react';
import { useAuth } from '../../../lib/auth/useAuth';
import { notificationFingerprint, type ChangeFeed } from '../change-feed/change-feed';
import { lazyFirestoreFeed } from '../change-feed/lazy-firestore-feed';
import { applyChangeNotification } from './change-notification';

export const RESTART_BASE_MS = 1_000;
export const RESTART_MAX_MS = 60_000;

export function useFirestoreNotificationSync(feed: ChangeFeed = lazyFirestoreFeed): void {
  const queryClient = useQueryClient();
  const uid = useAuth().user?.uid;

  useEffect(() => {
    if (!uid) return;
    let stop: (() => void) | undefined;
    let retry: ReturnType<typeof setTimeout> | undefined;
    let failures = 0;
    let closed = false;
    // Undefined until the first snapshot; then the fingerprint of the newest notification
    // seen ("" for none). A status update rewrites the same document, so its content counts.
    let seen: string | undefined;

    const start = () => {
      stop = feed.listen(uid, {
        next: (newest) => {
          failures = 0;
          const fingerprint = notificationFingerprint(newest);
          const baseline = seen === undefined;
          const changed = fingerprint !== seen;
          seen = fingerprint;
          if (baseline || !changed || !newest) return;
          applyChangeNotification(queryClient, newest);
        },
        error: (cause) => {
          console.error('[useFirestoreNotificationSync] Listener error:', cause);
          stop?.();
          if (closed) return;
          const delay = Math.min(RESTART_MAX_MS, RESTART_BASE_MS * 2 ** failures++);
          retry = setTimeout(start, delay);
        },
      });
    };
    start();
    return () => {
      closed = true;
      clearTimeout(retry);
      stop?.();
    };
  }, [uid, queryClient, feed]);
}
