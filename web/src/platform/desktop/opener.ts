// Hands addresses and files to the desktop (plugin:opener). Web, mail and
// telephone addresses open; files only in the folders the host's scopes name.
import { invoke } from '../host';

/** Opens an address with the system's handler (browser, mail program); the host checks its scope. */
export async function openUrlWithSystem(url: string): Promise<void> {
  await invoke('plugin:opener|open_url', { url });
}

export async function openPath(path: string): Promise<void> {
  await invoke('plugin:opener|open_path', { path });
}

/** Shows the file selected in the file manager. */
export async function revealItemInDir(path: string): Promise<void> {
  await invoke('plugin:opener|reveal_item_in_dir', { path });
}
