// Update checks, download and installation through the host's updater plugin, and the
// restart that applies an installed update. Desktop only; a browser has nothing to update.
import { getAppVersion } from '../../../platform/desktop/app-info';
import { restartApp } from '../../../platform/desktop/process';
import { checkUpdate, downloadAndInstall } from '../../../platform/desktop/updater';
import { isDesktop } from '../../../platform/host';

export interface UpdateResult {
  version: string;
  notes?: string;
  date?: string;
}

export interface UpdateProgress {
  percent: number;
  downloaded: number;
  total: number;
}

export const UPDATE_CACHE_TTL_MS = 300_000;

// What the host answers in a build without an update key; the host has said so
// once in its log, so the interface shows it where asked and logs nothing more.
export const UPDATES_UNAVAILABLE = 'Updates are not available in this build';

export class UpdatesUnavailableError extends Error {
  constructor() {
    super(UPDATES_UNAVAILABLE);
    this.name = 'UpdatesUnavailableError';
  }
}

// Only a found update is cached: after "up to date" the next check asks again.
let cachedUpdate: UpdateResult | null = null;
let lastCheckTime = 0;

function messageOf(cause: unknown): string {
  return cause instanceof Error ? cause.message : String(cause);
}

function megabytes(bytes: number): string {
  return (bytes / 1024 / 1024).toFixed(2);
}

export async function checkForUpdates(force = false): Promise<UpdateResult | null> {
  if (!isDesktop()) {
    console.log('[OTA] Update check skipped in browser mode');
    return null;
  }
  try {
    const current = await getAppVersion();
    console.log('[OTA] Current app version:', current);
    const now = Date.now();
    if (!force && cachedUpdate && now - lastCheckTime < UPDATE_CACHE_TTL_MS) {
      console.log(
        `[OTA] Returning cached update result (age: ${Math.floor((now - lastCheckTime) / 1000)}s):`,
        cachedUpdate.version,
      );
      return cachedUpdate;
    }
    console.log(`[OTA] Checking for updates (force=${force})...`);
    lastCheckTime = now;
    const found = await checkUpdate();
    if (!found) {
      console.log('[OTA] No update available. Current version:', current, 'is up to date');
      cachedUpdate = null;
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
    cachedUpdate = { version: found.version, notes, date: found.date ?? undefined };
    return cachedUpdate;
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

export async function downloadAndInstallUpdate(
  onProgress: (progress: UpdateProgress) => void,
): Promise<void> {
  if (!isDesktop()) throw new Error('Updates not available in browser mode');
  console.log(
    '[OTA] Starting download - cached update:',
    cachedUpdate?.version ?? 'none, will re-check',
  );
  const update = cachedUpdate ?? (await checkForUpdates());
  if (!update) {
    console.log('[OTA] Download aborted - no update available after re-check');
    throw new Error('No update available');
  }
  console.log('[OTA] Downloading update version:', update.version);
  let total = 0;
  let downloaded = 0;
  let lastQuarter = 0;
  await downloadAndInstall((event) => {
    switch (event.event) {
      case 'Started':
        total = event.data.contentLength ?? 0;
        console.log(`[OTA] Download started - total size: ${total} bytes (${megabytes(total)} MB)`);
        onProgress({ percent: 0, downloaded: 0, total });
        break;
      case 'Progress': {
        downloaded += event.data.chunkLength;
        if (total > 0) {
          const percent = Math.min(100, Math.round((downloaded / total) * 100));
          onProgress({ percent, downloaded, total });
          // One line per quarter, even when a single chunk passes several.
          const quarter = Math.floor(percent / 25);
          while (lastQuarter < quarter) {
            lastQuarter += 1;
            console.log(`[OTA] Download progress: ${lastQuarter * 25}%`);
          }
        }
        break;
      }
      case 'Finished':
        console.log(`[OTA] Download finished - ${megabytes(total || downloaded)} MB downloaded`);
        onProgress({ percent: 100, downloaded: total, total });
        break;
    }
  });
  console.log('[OTA] Install complete, ready for relaunch');
  cachedUpdate = null;
}

export async function relaunchToApplyUpdate(): Promise<void> {
  if (!isDesktop()) return;
  console.log('[OTA] Relaunching app to apply update...');
  await restartApp();
}
