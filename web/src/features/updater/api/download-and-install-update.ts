// Downloads the found update (checking first when none is known), verifies and
// installs it through the updater plugin, reporting progress as it goes.
import { mutationOptions, useMutation } from '@tanstack/react-query';
import { downloadAndInstall } from '../../../platform/desktop/updater';
import { isDesktop } from '../../../platform/host';
import { foundUpdate, keepFoundUpdate } from '../model/found-update';
import type { UpdateProgress } from '../model/update';
import { checkForUpdates } from './check-for-updates';

function megabytes(bytes: number): string {
  return (bytes / 1024 / 1024).toFixed(2);
}

export async function downloadAndInstallUpdate(
  onProgress: (progress: UpdateProgress) => void,
): Promise<void> {
  if (!isDesktop()) throw new Error('Updates not available in browser mode');
  console.log(
    '[OTA] Starting download - cached update:',
    foundUpdate()?.version ?? 'none, will re-check',
  );
  const update = foundUpdate() ?? (await checkForUpdates());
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
  keepFoundUpdate(null);
}

/** The variable is the progress callback, called on every reported step. */
export const downloadAndInstallUpdateMutation = mutationOptions({
  mutationKey: ['updater', 'download-and-install'],
  // A host call: it answers (or fails) by itself whether or not the network is up.
  networkMode: 'always',
  mutationFn: (onProgress: (progress: UpdateProgress) => void) =>
    downloadAndInstallUpdate(onProgress),
});

export function useDownloadAndInstallUpdate() {
  return useMutation(downloadAndInstallUpdateMutation);
}
