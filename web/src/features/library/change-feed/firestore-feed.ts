// The change feed from the document database behind the identity provider, read with the
// provider's REST ("lite") client, which has no live listener: the newest notification is
// read every few seconds while the window is visible, and reported when any of it differs
// from the last one read: the service rewrites one document as a recording's status moves
// on, so a new id is not the only news. The first read always reports, as a live
// listener's first snapshot does.
import { initializeApp, type FirebaseApp } from 'firebase/app';
import {
  collection,
  connectFirestoreEmulator,
  getDocs,
  getFirestore,
  limit,
  orderBy,
  query,
  type Firestore,
} from 'firebase/firestore/lite';
import { config } from '../../../lib/config';
import { identityApp } from '../../../lib/firebase-identity';
import { onceVisible } from '../../../lib/visibility/while-visible';
import {
  notificationFingerprint,
  type ChangeFeed,
  type ChangeFeedNotification,
} from './change-feed';

export const FEED_POLL_MS = 5_000;

const databases = new Map<string, Firestore>();

function emulatorAddress(): { host: string; port: number } | null {
  const emulator = config.identity.emulatorUrl;
  if (!emulator) return null;
  const { hostname, port } = new URL(emulator);
  return { host: hostname, port: Number(port) || 80 };
}

/**
 * The database client for the user: the identity provider's own app, whose signed-in user's
 * token goes with each read. End-to-end builds sign in without the provider's client; they
 * read from the emulator with its mock token for the user instead.
 */
function feedDatabase(uid: string): Firestore | null {
  const emulator = emulatorAddress();
  const mocked = import.meta.env.MODE === 'e2e' && emulator !== null;
  const key = mocked ? uid : '';
  const known = databases.get(key);
  if (known) return known;
  let app: FirebaseApp | null = identityApp();
  if (mocked) app = initializeApp(config.identity, `change-feed-${uid}`);
  if (!app) return null;
  const db = getFirestore(app);
  if (emulator) {
    const mock = mocked ? { mockUserToken: { sub: uid, user_id: uid } } : undefined;
    connectFirestoreEmulator(db, emulator.host, emulator.port, mock);
  }
  databases.set(key, db);
  return db;
}

/** A stored time (a Firestore timestamp, a number or a text) as something to compare. */
function writtenAt(value: unknown): number | string | undefined {
  if (typeof value === 'number' || typeof value === 'string') return value;
  const toMillis = (value as { toMillis?: unknown } | null)?.toMillis;
  return typeof toMillis === 'function' ? (toMillis.call(value) as number) : undefined;
}

async function readNewest(db: Firestore, uid: string): Promise<ChangeFeedNotification | null> {
  const notifications = collection(db, 'users', uid, 'notifications');
  const snapshot = await getDocs(query(notifications, orderBy('createdAt', 'desc'), limit(1)));
  const document = snapshot.docs[0];
  if (!document) return null;
  const data = document.data() as Record<string, unknown>;
  const text = (value: unknown) => (typeof value === 'string' ? value : undefined);
  return {
    id: document.id,
    type: text(data['type']),
    status: text(data['status']),
    recordingId: text(data['recordingId']),
    createdAt: writtenAt(data['createdAt']),
  };
}

/** A feed that reads the user's notifications from `databaseFor(uid)` every `pollMs`. */
export function createFirestoreFeed(
  databaseFor: (uid: string) => Firestore | null,
  pollMs = FEED_POLL_MS,
): ChangeFeed {
  return {
    listen(uid, listener) {
      const db = databaseFor(uid);
      // Without the identity provider's app (a build or test without it) there is no feed.
      if (!db) return () => {};
      let stopped = false;
      let timer: ReturnType<typeof setTimeout> | undefined;
      let cancelWait = () => {};
      let last: string | undefined;
      const read = async () => {
        if (stopped) return;
        try {
          const newest = await readNewest(db, uid);
          const key = notificationFingerprint(newest);
          if (!stopped && key !== last) {
            last = key;
            listener.next(newest);
          }
          // A hidden window has nothing to refresh: the next read waits until it shows.
          if (!stopped)
            timer = setTimeout(() => {
              cancelWait = onceVisible(() => void read());
            }, pollMs);
        } catch (cause) {
          // A failed read ends this listener, as an error ends a live one; its owner restarts it.
          if (!stopped) listener.error(cause);
        }
      };
      void read();
      return () => {
        stopped = true;
        clearTimeout(timer);
        cancelWait();
      };
    },
  };
}

export const firestoreFeed = createFirestoreFeed(feedDatabase);
