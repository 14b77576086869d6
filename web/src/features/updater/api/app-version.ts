// The running app's version, as the host reports it. It cannot change while the app
// runs, so it is read once; a browser has none.
import { queryOptions, useQuery } from '@tanstack/react-query';
import { getAppVersion } from '../../../platform/desktop/app-info';
import { isDesktop } from '../../../platform/host';

export async function fetchAppVersion(): Promise<string> {
  try {
    return await getAppVersion();
  } catch (cause) {
    console.error('[Settings] Failed to read the app version:', cause);
    throw cause;
  }
}

export const appVersionQuery = () =>
  queryOptions({
    queryKey: ['app', 'version'],
    // A host call: it answers (or fails) by itself whether or not the network is up.
    networkMode: 'always',
    queryFn: fetchAppVersion,
    enabled: isDesktop(),
    staleTime: Infinity,
    retry: false,
  });

export function useAppVersion() {
  return useQuery(appVersionQuery());
}
