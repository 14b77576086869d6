import { afterEach, describe, expect, it, vi } from 'vitest';
import { lazyFirestoreFeed } from './lazy-firestore-feed';

const innerStop = vi.fn();
const listen = vi.fn<(uid: string, listener: unknown) => () => void>(() => innerStop);
vi.mock('./firestore-feed', () => ({ firestoreFeed: { listen } }));

const listener = { next: vi.fn(), error: vi.fn() };

afterEach(() => vi.clearAllMocks());

describe('lazyFirestoreFeed', () => {
  it('listens once the client has loaded, and stopping stops the real listener', async () => {
    const stop = lazyFirestoreFeed.listen('user-ada', listener);
    await vi.waitFor(() => expect(listen).toHaveBeenCalledWith('user-ada', listener));
    stop();
    expect(innerStop).toHaveBeenCalledTimes(1);
  });

  it('never starts listening when stopped before the client has loaded', async () => {
    lazyFirestoreFeed.listen('user-ada', listener)();
    await new Promise((resolve) => setTimeout(resolve, 50));
    expect(listen).not.toHaveBeenCalled();
    expect(listener.error).not.toHaveBeenCalled();
  });
});
