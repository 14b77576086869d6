// The updater plugin's check: the newer version the update host offers, or null when
// this one is current. A found update is answered from memory for five minutes
// unless the check is forced. Desktop only; a browser has nothing to update.
import { mutationOptions, useMutation } from '@tanstack/react-query';
import { getAppVersion } from '../../../platform/desktop/app-info';
import { checkUpdate } from '../../../platform/desktop/updater';
import { isDesktop } from '../../../platform/host';
import {
  foundUpdate,
  keepFoundUpdate,
  lastCheckTime,
  recordCheckStart,
} from '../model/found-update';
import {
  messageOf,
  UPDATES_UNAVAILABLE,
  UpdatesUnavailableError,
  type UpdateResult,
} from '../model/update';

export const UPDATE_CACHE_TTL_MS = 300_000;

// The check under way: a check asked for while one runs (the menu's during the automatic
// one, or a second card's) shares its request and its answer.
let running: Promise<UpdateResult | null> | null = null;

export function checkForUpdates(force = false): Promise<UpdateResult | null> {
  if (running) return running;
  const check = askUpdateHost(force).finally(() => {
    if (running === check) running = null;
  });
  running = check;
  return check;
}

async function askUpdateHost(force: boolean): Promise<UpdateResult | null> {
  if (!isDesktop()) {
    console.log('[OTA] Update check skipped in browser mode');
    return null;
  }
  try {
    const current = await getAppVersion();
    console.log('[OTA] Current app version:', current);
    const now = Date.now();
    const cached = foundUpdate();
    if (!force && cached && now - lastCheckTime() < UPDATE_CACHE_TTL_MS) {
      console.log(
        `[OTA] Returning cached update result (age: ${Math.floor((now - lastCheckTime()) / 1000)}s):`,
        cached.version,
      );
      return cached;
    }
    console.log(`[OTA] Checking for updates (force=${force})...`);
    recordCheckStart(now);
    const found = await checkUpdate();
    if (!found) {
      console.log('[OTA] No update available. Current version:', current, 'is up to date');
      keepFoundUpdate(null);
      return null;
    }
    const notes = found.body ?? undefined;
    console.log(
      '[OTA] Update available:',
      found.version,
      '| Current:',
      current,
      '| Notes:',
      notes ? notes.slice(0, 100) : 'none',
    );
    const update = { version: found.version, notes, date: found.date ?? undefined };
    keepFoundUpdate(update);
    return update;
  } catch (cause) {
    const message = messageOf(cause);
    if (message === UPDATES_UNAVAILABLE) throw new UpdatesUnavailableError();
    console.error('[OTA] Update check failed:', message);
    if (cause instanceof Error && cause.stack) console.error('[OTA] Stack trace:', cause.stack);
    try {
      console.error('[OTA] Raw error:', JSON.stringify(cause));
    } catch {
      console.error('[OTA] Raw error:', String(cause));
    }
    throw new Error(`Update check failed: ${message}`, { cause });
  }
}

/** The variable is `force`: true asks the update host even when a found update is fresh. */
export const checkForUpdatesMutation = mutationOptions({
  mutationKey: ['updater', 'check'],
  // A host call: it answers (or fails) by itself whether or not the network is up.
  networkMode: 'always',
  mutationFn: (force: boolean) => checkForUpdates(force),
});

export function useCheckForUpdates() {
  return useMutation(checkForUpdatesMutation);
}
