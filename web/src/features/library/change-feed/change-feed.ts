// The change feed: the newest document of the user's notifications, which the service
// writes whenever one of the user's recordings changes elsewhere.

export interface ChangeFeedNotification {
  /** The document's id. The service may rewrite one document, so a change of any field is news. */
  id: string;
  type?: string;
  /** "deleted" means the recording is gone. */
  status?: string;
  recordingId?: string;
  /** When the service wrote it: milliseconds since the epoch, or the text the document holds. */
  createdAt?: number | string;
}

/** Equal for two readings of the same notification, different once any of it changed. */
export function notificationFingerprint(notification: ChangeFeedNotification | null): string {
  if (!notification) return '';
  const { id, type, status, recordingId, createdAt } = notification;
  return JSON.stringify([id, type, status, recordingId, createdAt]);
}

export interface ChangeFeedListener {
  /** The newest notification, or null when there is none; called at start and on every change. */
  next: (newest: ChangeFeedNotification | null) => void;
  error: (cause: unknown) => void;
}

export interface ChangeFeed {
  /** Starts listening for the user; gives the function that stops it. */
  listen(uid: string, listener: ChangeFeedListener): () => void;
}
