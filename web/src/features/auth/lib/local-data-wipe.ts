// Everything the app keeps on this machine for the signed-in user, removed when that
// user signs out or another one signs in. Each step runs whatever became of the ones
// before it: a failure is logged and the next step still runs. Audio files stay on disk.
export const WIPED_STORAGE_KEYS = [
  'hasCompletedOnboarding',
  'tolvek-auto-check-updates',
  'tolvek-meeting-detection-enabled',
  'tolvek-meeting-detection-muted-platforms',
  'tolvek-meeting-auto-record-enabled',
  'tolvek_hideCompletedTasks',
  'tolvek-muted-apps',
  'pendingInviteToken',
  'pendingInviteTokenExpiresAt',
  'tolvek-sidebar-collapsed',
  'tolvek-ask-tolvek-tool-debug',
  'tolvek-ask-tolvek-sidebar-collapsed',
  'tolvek-debug-logs',
  // The organisation cache of earlier builds.
  'tolvek-org-current-cache',
] as const;

export const WIPED_STORAGE_PREFIXES = ['tolvek_ephemeral_chat_', 'tolvek:speakers:'] as const;

export interface LocalDataStores {
  /** Ends the signed-in session and waits for the cache writes it started. */
  endSession: () => Promise<void>;
  clearTokenCache: () => void;
  clearQueryCache: () => void;
  /** The desktop's local tables (nothing in a browser). */
  wipeLocalDatabase: () => Promise<void>;
  /** The browser database's stores. */
  clearBrowserStores: () => Promise<void>;
  localStorage: () => Storage;
  sessionStorage: () => Storage;
}

function removeStorageKeys(storage: Storage): void {
  for (const key of WIPED_STORAGE_KEYS) storage.removeItem(key);
  const prefixed: string[] = [];
  for (let i = 0; i < storage.length; i++) {
    const key = storage.key(i);
    if (key && WIPED_STORAGE_PREFIXES.some((prefix) => key.startsWith(prefix))) prefixed.push(key);
  }
  for (const key of prefixed) storage.removeItem(key);
}

/** What a wipe empties: everything of the user, or only the rows (tables and browser database). */
export type WipeScope = 'all' | 'rows';

/** True when every step emptied its store. */
export async function wipeLocalData(
  stores: LocalDataStores,
  scope: WipeScope = 'all',
): Promise<boolean> {
  const rows = [() => stores.wipeLocalDatabase(), () => stores.clearBrowserStores()];
  const steps: (() => void | Promise<void>)[] =
    scope === 'rows'
      ? rows
      : [
          () => stores.endSession(),
          () => stores.clearTokenCache(),
          () => stores.clearQueryCache(),
          ...rows,
          () => removeStorageKeys(stores.localStorage()),
          () => stores.sessionStorage().clear(),
        ];
  let whole = true;
  for (const step of steps) {
    try {
      await step();
    } catch (cause) {
      whole = false;
      console.warn('Failed to clear local data on sign out:', cause);
    }
  }
  return whole;
}

/** Pauses between the attempts of a wipe that failed: a database busy for a few seconds frees up. */
export const WIPE_RETRY_PAUSES_MS = [500, 1_500] as const;

/**
 * Runs `attempt` until it succeeds, pausing between tries as `pauses` says; true once it
 * did, false when the last try failed too.
 */
export async function untilWiped(
  attempt: () => Promise<boolean>,
  pauses: readonly number[] = WIPE_RETRY_PAUSES_MS,
  pause: (ms: number) => Promise<void> = (ms) => new Promise((resolve) => setTimeout(resolve, ms)),
): Promise<boolean> {
  if (await attempt()) return true;
  for (const ms of pauses) {
    await pause(ms);
    if (await attempt()) return true;
  }
  return false;
}
