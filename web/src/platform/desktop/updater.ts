// The host's updater plugin. `check` answers the available update or null;
// `download_and_install` reports progress as events named by the caller, sent to this window.
import { invoke, listen } from '../host';

export interface HostUpdate {
  version: string;
  currentVersion?: string;
  date?: string | null;
  body?: string | null;
}

export type DownloadEvent =
  | { event: 'Started'; data: { contentLength?: number | null } }
  | { event: 'Progress'; data: { chunkLength: number } }
  | { event: 'Finished' };

export function checkUpdate(): Promise<HostUpdate | null> {
  return invoke<HostUpdate | null>('plugin:updater|check', {});
}

let downloads = 0;

export async function downloadAndInstall(onEvent: (event: DownloadEvent) => void): Promise<void> {
  const channel = `updater-download-${Date.now()}-${++downloads}`;
  const unlisten = await listen<DownloadEvent>(channel, onEvent);
  try {
    await invoke('plugin:updater|download_and_install', { onEvent: channel });
  } finally {
    await unlisten();
  }
}
