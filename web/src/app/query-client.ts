import { QueryClient } from '@tanstack/react-query';

/** The one server-state cache: fresh for five minutes, no refetch on window focus. */
export function createQueryClient(): QueryClient {
  return new QueryClient({
    defaultOptions: { queries: { staleTime: 300_000, refetchOnWindowFocus: false } },
  });
}

export const queryClient = createQueryClient();
