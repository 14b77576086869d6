import { invoke } from '../host';

/** Opens an address with the system's handler (browser, mail program); the host checks its scope. */
export function openUrlWithSystem(url: string): Promise<void> {
  return invoke('plugin:opener|open_url', { url });
}
