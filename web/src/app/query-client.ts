import { QueryClient } from '@tanstack/react-query';
import { isTimeout } from '../lib/api/errors';

const RETRIES = 3;

/**
 * The one server-state cache: fresh for five minutes, no refetch on window focus. A call
 * the service left unanswered past its time limit is not tried again at once (each try
 * would hold the screen for the whole limit): it is tried when the user returns to the
 * window or the network comes back, or at a press of Retry.
 */
export function createQueryClient(): QueryClient {
  return new QueryClient({
    defaultOptions: {
      queries: {
        staleTime: 300_000,
        refetchOnWindowFocus: false,
        retry: (failures, error) => !isTimeout(error) && failures < RETRIES,
      },
    },
  });
}

/** Fetches the failed queries on screen again whenever the window gets focus or the network returns. */
export function refetchFailedWhenBack(client: QueryClient, target: Window = window): () => void {
  const refetch = () =>
    void client.refetchQueries({
      type: 'active',
      predicate: (query) => query.state.status === 'error',
    });
  target.addEventListener('focus', refetch);
  target.addEventListener('online', refetch);
  return () => {
    target.removeEventListener('focus', refetch);
    target.removeEventListener('online', refetch);
  };
}

export const queryClient = createQueryClient();
