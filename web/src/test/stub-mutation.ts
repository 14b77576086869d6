// A call's hook standing in for the real one in a test: the same mutation machinery
// around a stub of the fetcher, so the component under test runs unchanged.
import { useMutation } from '@tanstack/react-query';

export function stubMutationHook<Variables, Result>(
  fetcher: (variables: Variables) => Promise<Result>,
) {
  return () => useMutation({ mutationFn: (variables: Variables) => fetcher(variables) });
}
