// The host's updater plugin. `check` answers the available update (with the
// id the host keeps it under) or null; `download_and_install` reports its
// progress as "updater://progress" events to this window, tagged with that id.
import { invoke, listen } from '../host';

export interface HostUpdate {
  rid: number;
  version: string;
  currentVersion?: string;
  date?: string | null;
  body?: string | null;
}

export type DownloadEvent =
  | { event: 'Started'; data: { contentLength?: number | null } }
  | { event: 'Progress'; data: { chunkLength: number } }
  | { event: 'Finished' };

/** A download's progress as the host reports it, tagged with the update's id. */
export type UpdaterProgress = DownloadEvent & { rid: number };

let lastUpdate: HostUpdate | null = null;

export async function checkUpdate(): Promise<HostUpdate | null> {
  lastUpdate = await invoke<HostUpdate | null>('plugin:updater|check', {});
  return lastUpdate;
}

// Downloads and installs the update the last check found.
export async function downloadAndInstall(onEvent: (event: DownloadEvent) => void): Promise<void> {
  const update = lastUpdate ?? (await checkUpdate());
  if (!update) throw new Error('No update available');
  const unlisten = await listen<UpdaterProgress>('updater://progress', (message) => {
    if (message.rid === update.rid) onEvent(message);
  });
  try {
    await invoke('plugin:updater|download_and_install', { rid: update.rid });
    lastUpdate = null;
  } finally {
    await unlisten();
  }
}
