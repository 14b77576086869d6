// The change feed whose database client loads with the first listener: nobody listens
// before a user is signed in, so the sign-in page never holds that client.
import type { ChangeFeed } from './change-feed';

export const lazyFirestoreFeed: ChangeFeed = {
  listen(uid, listener) {
    let stopped = false;
    let stop: (() => void) | undefined;
    import('./firestore-feed').then(
      ({ firestoreFeed }) => {
        if (!stopped) stop = firestoreFeed.listen(uid, listener);
      },
      (cause: unknown) => {
        if (!stopped) listener.error(cause);
      },
    );
    return () => {
      stopped = true;
      stop?.();
    };
  },
};
