// Mounted once by the app frame: keeps the recordings in this window in step with changes
// made elsewhere.
import { useFirestoreNotificationSync } from '../hooks/useFirestoreNotificationSync';

export function ChangeFeedListener() {
  useFirestoreNotificationSync();
  return null;
}
