// Takes an entry off a cached list at once, for a removal the service has yet to confirm;
// the answer puts the list back as it was.
import type { QueryClient, QueryKey } from '@tanstack/react-query';

export async function removeFromList<T extends { id: string }>(
  queryClient: QueryClient,
  key: QueryKey,
  id: string,
): Promise<{ rollBack: () => void }> {
  await queryClient.cancelQueries({ queryKey: key });
  const previous = queryClient.getQueryData<T[]>(key);
  if (previous)
    queryClient.setQueryData<T[]>(
      key,
      previous.filter((entry) => entry.id !== id),
    );
  return { rollBack: () => previous && queryClient.setQueryData(key, previous) };
}
