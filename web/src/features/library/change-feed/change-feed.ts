// The change feed: the newest document of the user's notifications, which the service
// writes whenever one of the user's recordings changes elsewhere.

export interface ChangeFeedNotification {
  /** The document's id; a new id means a new notification. */
  id: string;
  type?: string;
  /** "deleted" means the recording is gone. */
  status?: string;
  recordingId?: string;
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
