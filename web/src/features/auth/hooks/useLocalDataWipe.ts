// The wipe of everything the signed-in user left on this machine: caches, local tables,
// storage keys and the browser database (the audio files stay).
import { useQueryClient } from '@tanstack/react-query';
import { useCallback } from 'react';
import { networkRequester } from '../../../lib/api/network-requester';
import { clearBrowserStores, wipeLocalDatabase } from '../../../lib/recordings/cache/wipe';
import { endSession } from '../../../lib/session/session-writes';
import { wipeLocalData } from '../lib/local-data-wipe';

/** The wipe; it answers whether every store was emptied. */
export function useLocalDataWipe(): () => Promise<boolean> {
  const queryClient = useQueryClient();
  return useCallback(
    () =>
      wipeLocalData({
        endSession,
        clearTokenCache: () => networkRequester.clearTokenCache(),
        clearQueryCache: () => queryClient.clear(),
        wipeLocalDatabase,
        clearBrowserStores,
        localStorage: () => localStorage,
        sessionStorage: () => sessionStorage,
      }),
    [queryClient],
  );
}
