// The wipe of everything the signed-in user left on this machine: caches, local tables,
// storage keys and the browser database (the audio files stay).
import { useQueryClient } from '@tanstack/react-query';
import { useCallback } from 'react';
import { networkRequester } from '../../../lib/api/network-requester';
import { clearBrowserStores, wipeLocalDatabase } from '../../../lib/recordings/cache/wipe';
import { endSession } from '../../../lib/session/session-writes';
import { wipeLocalData, type WipeScope } from '../lib/local-data-wipe';

/** The wipe (of everything, or of the rows alone); it answers whether every store was emptied. */
export function useLocalDataWipe(): (scope?: WipeScope) => Promise<boolean> {
  const queryClient = useQueryClient();
  return useCallback(
    (scope: WipeScope = 'all') =>
      wipeLocalData(
        {
          endSession,
          clearTokenCache: () => networkRequester.clearTokenCache(),
          clearQueryCache: () => queryClient.clear(),
          wipeLocalDatabase,
          clearBrowserStores,
          localStorage: () => localStorage,
          sessionStorage: () => sessionStorage,
        },
        scope,
      ),
    [queryClient],
  );
}
